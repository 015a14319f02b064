/*
 * Builds the painting screen by filling the public fields of a Painter and a ScreenShot that share
 * one object. Pictures and sounds come from the engine's resources, while the canvas and the
 * coloured pencils are made here in memory. The canvas takes its size from the screen at the
 * moment the scene is built. Lists are filled in the order of the picture and palette tables, so
 * an index means the same entry in each.
 */
#include "scenes/paint_scene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "coloring/painter.h"
#include "coloring/palette.h"
#include "coloring/pictures.h"
#include "coloring/screen_shot.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

std::shared_ptr<Texture> picture(Scene& scene, const std::string& resource) {
  return scene.engine().resources().load<Texture>(resource);
}

// A pencil in `color`: the body picture tinted, the wood and the outline drawn over it.
std::shared_ptr<Texture> pencilIn(const Texture* body, const Texture* lines, Color color) {
  // Both pictures are read at the same coordinates, so a missing one or a difference in size gives
  // null.
  if (!body || !lines || body->width() != lines->width() || body->height() != lines->height()) return nullptr;
  // A copy, so the shared body picture stays untouched for the next colour.
  Image out = body->image();
  const float tint[3] = {color.r, color.g, color.b};
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* p = out.at(x, y);
      const std::uint8_t* over = lines->image().at(x, y);
      const float a = over[3] / 255.0f, below = p[3] / 255.0f;
      // Lines over body: alphas of 0.5 and 0.5 give 0.5 + 0.5 * 0.5 = 0.75.
      const float alpha = a + below * (1 - a);
      for (int c = 0; c < 3; ++c) {
        const float tinted = p[c] * tint[c];
        // Dividing by the joint alpha keeps the colour straight, not premultiplied; fully clear
        // pixels would divide by zero and are set to 0. Adding 0.5 rounds to the nearest value.
        p[c] = alpha > 0 ? std::uint8_t((over[c] * a + tinted * below * (1 - a)) / alpha + 0.5f) : 0;
      }
      p[3] = std::uint8_t(alpha * 255 + 0.5f);
    }
  return std::make_shared<Texture>(std::move(out), "Pencil");
}

// One pixel wider than the screen, so the painter's zoom is 1 and the brush paints screen pixels; as
// high as the part above the toolbar. White from the start: the painter's clearing stroke reaches only
// about 750 pixels from the canvas's diagonal.
Image canvasFor(int screenWidth, int screenHeight) {
  // A 1920 x 1080 screen gives 1921 x 864. The minimum of 1 keeps a row even on a screen of almost
  // no height.
  Image canvas(screenWidth + 1, std::max(1, 4 * screenHeight / 5), 4);
  std::fill(canvas.pixels.begin(), canvas.pixels.end(), std::uint8_t(255));
  return canvas;
}

}  // namespace

void buildPaintScene(Scene& scene) {
  Engine& engine = scene.engine();
  addMainCamera(scene, 5.4f, Color::white());
  buildSoundManager(scene);

  Object& o = scene.create("Painter");
  Painter& painter = o.add<Painter>();
  painter.baseTex =
      std::make_shared<Texture>(canvasFor(engine.screenWidth(), engine.screenHeight()), "Canvas");
  for (std::string_view name : kColoringPictures)
    painter.MaskImg.push_back(picture(scene, outlineResource(name)));
  auto body = picture(scene, "Pictures/UI/PencilBody"), lines = picture(scene, "Pictures/UI/PencilLines");
  // Adds one entry to each of the three lists per colour, even when pencilIn returns null, so they
  // stay in step.
  for (const PaletteColor& c : kPalette) {
    painter.Pencil.push_back(pencilIn(body.get(), lines.get(), c.color));
    painter.Colors.push_back(c.color);
    painter.Voices.push_back(loadClip(scene, c.voice));
  }
  painter.EraserVoice = loadClip(scene, kEraserVoice);
  painter.Eraser = picture(scene, "Pictures/UI/Eraser");
  painter.Thickness_1 = picture(scene, "Pictures/UI/Thickness");
  painter.Border = picture(scene, "Pictures/UI/Border");
  painter.BackBottom = picture(scene, "Pictures/UI/Toolbar");
  painter.BackBtn = picture(scene, "Pictures/UI/Back");
  painter.thicknessAud = loadClip(scene, "Sounds/Paint/Width");

  ScreenShot& shot = o.add<ScreenShot>();
  shot.ScreenShotAudio = loadClip(scene, "Sounds/UI/CameraShutter");
  shot.DrawAudio = loadClip(scene, "Sounds/Paint/DrawLoop");
  shot.PrintBtn = picture(scene, "Pictures/UI/Print");
  shot.messageStyle.normal = picture(scene, "Pictures/UI/Message");
  shot.messageStyle.textColor = Color::rgb255(200, 40, 40);
  shot.messageStyle.fontSize = 40;
}

void registerPaintScene(Engine& engine) {
  engine.registerScene(std::string(kPaintScene), buildPaintScene);
}

}  // namespace lawh
