/*
 * Draws the intro as a function of the frame index. IntroFrames builds the stars, planets and
 * title once, as children of the screen object; show() then computes their places, sizes and
 * opacity afresh from the index, so a frame looks the same whichever frame came before it. art()
 * lists the pictures that the constructor asks artSprite() for, and the two must stay in step.
 */
#include "shell/intro_clip.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/easing.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "platform/text_shaper.h"
#include "shell/art_shelf.h"
#include "shell/drawn_sprites.h"

namespace lawh {

namespace {

constexpr std::string_view kTitle = "لوح";
constexpr float kOrbitRadius = 3.4f;        // world units
constexpr float kOrbitTurnDegrees = 50.0f;  // how far the planets turn over the whole clip
constexpr int kStars = 28;

struct PlanetLook {
  const char* name;
  Color light, dark;
  float diameter;  // world units
};

// Letters, Numbers, Shapes, Colors: the planets' colours on the main menu.
constexpr std::array<PlanetLook, 4> kPlanets{{
    {"Letters", Color::rgb255(255, 196, 64), Color::rgb255(230, 110, 20), 1.5f},
    {"Numbers", Color::rgb255(110, 200, 255), Color::rgb255(30, 100, 210), 1.3f},
    {"Shapes", Color::rgb255(150, 230, 120), Color::rgb255(40, 150, 70), 1.4f},
    {"Colors", Color::rgb255(255, 140, 200), Color::rgb255(190, 40, 130), 1.2f},
}};

// Shared by art() and the constructor, so that the recipe painted ahead and the one requested at
// run time are the same.
ArtRecipe introPlanetArt(const PlanetLook& look) {
  return discArt(256, look.light, look.dark);
}
ArtRecipe introStarArt() {
  return discArt(16, Color::white(), Color::rgb255(255, 240, 200));
}

// A number in 0..1 that looks random but depends only on `i` and `salt`.
float scatter(int i, float salt) {
  // Counting from 1 matters: sin(0) is 0 for any salt, which would pin star 0 to the corner (-8.5,
  // -4.7).
  float v = std::sin(float(i + 1) * salt) * 43758.5453f;
  // Subtracting the floor keeps negative values in range too: -0.3 gives 0.7.
  return v - std::floor(v);
}

// Progress of frame `index` through the span [from, to) of frames, 0..1.
float span(std::int64_t index, float from, float to) {
  // For the span 24 to 40, frame 24 gives 0, frame 32 gives 0.5 and frame 40 or later gives 1. The
  // two ends must differ.
  return clamp01((float(index) - from) / (to - from));
}

class IntroFrames : public VideoFrames {
 public:
  explicit IntroFrames(Object& screen) {
    buildStars(screen);
    for (std::size_t i = 0; i < kPlanets.size(); ++i) {
      const PlanetLook& look = kPlanets[i];
      Object& planet = screen.addChild(std::string("Planet_") + look.name);
      auto& sprite = planet.add<SpriteRenderer>();
      // Pixels per world unit: the 256-pixel disc of a planet 1.5 units wide needs about 171.
      sprite.sprite = artSprite(screen.engine(), introPlanetArt(look), 256 / look.diameter);
      sprite.sortingOrder = 2;
      planets_.emplace_back(&planet);
    }
    Object& title = screen.addChild("Title");
    auto& text = title.add<TextMesh>();
    text.text = shapeArabic(kTitle);
    text.fontSize = 300;
    text.characterSize = 0.1f;
    text.color = Color::rgb255(255, 244, 214);
    text.sortingOrder = 3;
    title_ = &text;
  }

  void show(std::int64_t index) override {
    showStars(index);
    showPlanets(index);
    showTitle(index);
  }

 private:
  void buildStars(Object& screen) {
    auto star = artSprite(screen.engine(), introStarArt(), 160);
    for (int i = 0; i < kStars; ++i) {
      Object& o = screen.addChild("Star_" + std::to_string(i));
      // Scattered by a fixed hash of the star's number, so every run shows the same sky.
      float x = scatter(i, 12.9898f) * 17.0f - 8.5f, y = scatter(i, 78.233f) * 9.4f - 4.7f;
      o.setLocalPosition({x, y, 0});
      auto& s = o.add<SpriteRenderer>();
      s.sprite = star;
      stars_.emplace_back(&s);
    }
  }

  void showStars(std::int64_t index) {
    for (std::size_t i = 0; i < stars_.size(); ++i) {
      // Alpha swings between 0 and 0.9 about every 25 frames (2 pi / 0.25); the 1.7 radians
      // between stars keep them from blinking together.
      if (SpriteRenderer* s = stars_[i].get())
        s->color = Color::white().withAlpha(0.45f + 0.45f * std::sin(float(index) * 0.25f + float(i) * 1.7f));
    }
  }

  void showPlanets(std::int64_t index) {
    float turn = kOrbitTurnDegrees * float(index) / float(IntroClip::kFrameCount);
    for (std::size_t i = 0; i < planets_.size(); ++i) {
      Object* planet = planets_[i].get();
      if (!planet) continue;
      // Each planet swings in from far out, one after the other, and settles on the orbit.
      float arrive = ease(Ease::OutBack, span(index, 6.0f * i, 6.0f * i + 30));
      // At arrive = 0 the planet stands 120 degrees ahead of its place and at 2.6 times the orbit
      // radius. OutBack overshoots 1, so it swings a little past its place and inside the orbit
      // before settling. Planet 3 does this in frames 18 to 48.
      float angle = (90.0f * i + 45.0f + turn + (1 - arrive) * 120.0f) * kDegToRad;
      float radius = kOrbitRadius * (1 + (1 - arrive) * 1.6f);
      // The two factors flatten the circle into an ellipse, about 4.9 units by 2.7 from the
      // centre.
      planet->setLocalPosition({radius * std::cos(angle) * 1.45f, radius * std::sin(angle) * 0.8f, 0});
      float scale = std::max(0.0f, arrive);
      planet->setLocalScale({scale, scale, 1});
    }
  }

  void showTitle(std::int64_t index) {
    TextMesh* title = title_.get();
    if (!title) return;
    float grow = ease(Ease::OutBack, span(index, 24, 54));
    title->object().setLocalScale({grow, grow, 1});
    // Fully opaque at frame 40, while the growth goes on to frame 54.
    title->color = title->color.withAlpha(span(index, 24, 40));
  }

  std::vector<Ref<SpriteRenderer>> stars_;
  std::vector<Ref<Object>> planets_;
  Ref<TextMesh> title_;
};

}  // namespace

std::vector<ArtRecipe> IntroClip::art() {
  std::vector<ArtRecipe> recipes{introStarArt()};
  for (const PlanetLook& look : kPlanets) recipes.push_back(introPlanetArt(look));
  return recipes;
}

std::unique_ptr<VideoFrames> IntroClip::open(Object& screen) const {
  return std::make_unique<IntroFrames>(screen);
}

}  // namespace lawh
