#pragma once

// The immediate-mode GUI: from onGui() (step 8, after the scene and the UI are drawn) components draw
// textures and buttons; the renderer draws what they asked for over the frame before it shows it.
// Coordinates are GUI pixels: origin at the top-left of the screen, y down.
//
//   void onGui() override {
//     Gui* gui = Gui::of(engine());  // null while no renderer draws frames
//     if (!gui) return;
//     gui->depth = 2;
//     if (gui->button({x, y, w, h}, printTexture, printStyle)) startRoutine(capture());
//   }
//
// Depth: a lower depth is drawn on top and takes the press first; within a depth, later calls are on
// top. depth and the colours are the GUI's state, carried from one call and one component to the next:
// a component that relies on them sets them in its every onGui().
//
// Ownership: the engine owns the Gui as a service (Engine::service<Gui>()); a renderer that draws the
// GUI provides it at its first frame. Textures are shared with the caller until the frame is drawn.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/text_mesh.h"

namespace lawh {

class Engine;
class Texture;

struct GuiStyle {
  std::shared_ptr<Texture> normal;  // background, stretched over the rectangle; null: none
  std::shared_ptr<Texture> active;  // background while pressed; null: `normal`
  Color textColor = Color::white();
  std::string font = "PalatinoSansArabic-Bold";
  int fontSize = 16;  // pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

enum class GuiScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// One thing to draw, as the renderer receives it.
struct GuiDraw {
  Rect rect;                         // GUI pixels
  std::shared_ptr<Texture> texture;  // a picture, or else the text below
  Rect uv{0, 0, 1, 1};               // part of the texture, 0..1 from its top-left
  std::string text;                  // display order
  std::string font;
  int fontSize = 0;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color color = Color::white();
  int depth = 0;
};

class Gui {
 public:
  explicit Gui(Engine& engine) : engine_(engine) {}
  // The engine's GUI, or null.
  static Gui* of(Engine& engine);

  int depth = 0;
  Color color = Color::white();            // tints everything
  Color backgroundColor = Color::white();  // tints button backgrounds
  Color contentColor = Color::white();     // tints button pictures and texts

  void drawTexture(Rect rect, std::shared_ptr<Texture> texture,
                   GuiScaleMode mode = GuiScaleMode::StretchToFill);
  // A button showing `image` (fitted inside) or `text` over the style's background. True in the frame
  // the pointer is released over it after being pressed on it, unless a button of lower depth drawn in
  // the previous frame lies over that point.
  bool button(Rect rect, std::shared_ptr<Texture> image, const GuiStyle& style);
  bool button(Rect rect, std::string_view text, const GuiStyle& style);

  // --- for the renderer ---
  // Before the onGui() pass: takes this frame's pointer press.
  void beginFrame();
  // What this frame asked for, bottom first (highest depth first); empties the list.
  std::vector<GuiDraw> takeDraws();
  // The pointer in GUI pixels.
  Vec2 pointer() const;

 private:
  struct Pressable {
    Rect rect;
    int depth;
  };
  bool press(Rect rect, const GuiStyle& style, bool& held);
  void draw(GuiDraw d);

  Engine& engine_;
  std::vector<GuiDraw> draws_;
  std::vector<Pressable> buttons_, previousButtons_;
  Vec2 pressPosition_;
  bool pressed_ = false;  // the pointer is down and went down while the GUI was drawn
};

}  // namespace lawh
