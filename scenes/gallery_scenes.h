#pragma once

// The galleries of saved work: "MyLetters" and "MyNumbers" (the traced levels, MyLetterImages) and
// "MyPaints" (the saved paintings, MyPaintsImages). Each shows its pictures in a two-row strip that
// pages sideways with the arrows, shows one large when tapped, and leads back to the main menu (the
// back button and the device back key, through the loading screen).

#include <array>
#include <string_view>
#include <vector>

#include "shell/art_recipe.h"

namespace lawh {

class Engine;
class Scene;

enum class GalleryKind { Letters, Numbers, Paints };

struct GalleryScreen {
  std::string_view scene;
  std::string_view title;  // Arabic, as typed
  std::u32string_view emoji;
  GalleryKind kind;
};

inline constexpr std::array<GalleryScreen, 3> kGalleryScreens{{
    {"MyLetters", "حروفي", U"\U0001F524", GalleryKind::Letters},
    {"MyNumbers", "أرقامي", U"\U0001F522", GalleryKind::Numbers},
    {"MyPaints", "رسوماتي", U"\U0001F3A8", GalleryKind::Paints},
}};
inline constexpr std::string_view kThumbnailTemplate = "GalleryThumbnail";

std::vector<ArtRecipe> galleryScenesArt();
void buildGalleryScreen(Scene& scene, const GalleryScreen& screen);
void registerGalleryScenes(Engine& engine);

}  // namespace lawh
