#pragma once

// The shared behaviour of tappable controls (buttons, toggles, drop-downs, input fields, sliders):
// the interactable switch, the pressed and disabled look, and taps.
//
// Look: with ColorTint the target graphic's colour is multiplied by the state's tint (the colour it had
// before stays its base; a colour another component sets later becomes the new base). With Scale the
// object's local scale is multiplied by pressedScale while pressed. The look is applied when the press
// changes and every late update, so changing `interactable` shows at the end of the frame.
//
// Drags: a control that does not drag itself hands a drag that starts on it to the nearest pointer
// handler among its parents (a scroll view of buttons scrolls), and that press is then no tap.
// A control needs a UiGraphic with raycastTarget on its object or a child to be hit.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace lawh {

enum class Transition { None, ColorTint, Scale };

struct ColorBlock {
  Color normal = Color::white();
  Color pressed = Color::rgb255(200, 200, 200);
  Color disabled = Color::rgb255(200, 200, 200, 128);
};

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<UiGraphic> targetGraphic;  // tinted by ColorTint; null: the UiGraphic on this object
  ColorBlock colors;
  float pressedScale = 0.9f;  // factor of the local scale while pressed (Scale)

  // The pointer went down on the control and has not come up (nor turned into a handed-over drag).
  bool pressed() const { return pressed_; }

  void lateUpdate() override { applyLook(); }
  void onDisable() override;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) final;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;

 protected:
  // A tap on an interactable, enabled control.
  virtual void clicked() {}
  void applyLook();

 private:
  enum class State { Normal, Pressed, Disabled };
  State state() const;
  UiGraphic* graphic() const;
  void restoreLook();

  bool pressed_ = false;
  bool dragHandedOver_ = false;
  Ref<Component> dragTarget_;  // the parent that took this press's drag
  // What the look wrote last, to tell our own writes from other components' changes.
  bool tinted_ = false;
  Color baseColor_, writtenColor_;
  bool scaled_ = false;
  Vec3 baseScale_, writtenScale_;
};

}  // namespace lawh
