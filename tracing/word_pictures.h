#pragma once

// The pictures and animated titles of the word animations, made in code from colour emoji and the
// app's Arabic font, and registered as templates and textures:
//
//   template "LettersPrefabs/" + n (letters 1..28): a root with one child named n (decimal) carrying a
//       SkeletonAnimation whose looping animation "animation" bounces and sways the word's object; the
//       picture is the emoji drawn as the texture resource "LettersPrefabs/" + n.
//   template "NumbersPrefabs/Num_" + n (numbers 1..10): a root with one child "Num_" + n carrying a
//       SkeletonAnimation of n copies of one object (texture "NumbersPrefabs/Num_" + n), in rows of at
//       most five, bobbing one after another ("animation", looping).
//   template "WordsSpineAnims/" + n (letters 1..28): a root with one child kTitleSkeletonChild carrying
//       a SkeletonAnimation that draws the level's word (shaped) and gently pulses ("animation", looping).
//
// Textures are drawn when a template is first built (the emoji font is slow to open) and then shared.
// The picture's visual centre lies kPictureCentre from its root, so a picture cloned at the holder's
// local (-5.3, -3.9, 0) shows centred on the holder. Sizes are world units.

#include <string>
#include <string_view>

#include "engine/math.h"

namespace lawh {

class Engine;

inline constexpr int kLetterLevels = 28;
inline constexpr int kNumberLevels = 10;

// The word of each letter level as a child reads it (index 1..28; 0 is unused).
std::string_view letterWord(int level);
// The emoji of the word's object, or of the number level's counted object; empty outside the levels.
std::u32string_view letterEmoji(int level);
std::u32string_view numberEmoji(int level);

std::string letterPictureName(int level);  // "LettersPrefabs/" + n (template and texture)
std::string numberPictureName(int level);  // "NumbersPrefabs/Num_" + n (template and texture)
std::string titleName(int level);          // "WordsSpineAnims/" + n (template)

inline constexpr std::string_view kPictureAnimation = "animation";
inline constexpr std::string_view kTitleSkeletonChild = "Word";
inline constexpr Vec3 kPictureCentre{5.3f, 3.9f, 0};
inline constexpr float kLetterPictureSize = 9.0f;  // the emoji's height
inline constexpr float kNumberObjectSize = 3.2f;   // one counted object's height
inline constexpr float kTitleHeight = 3.4f;        // the title's letters

// Registers every template above with the engine (pictures are drawn on first use).
void registerWordPictures(Engine& engine);

}  // namespace lawh
