#pragma once

// The geometry and input of a circular list (on the list's rectangle, inside a canvas). Drags on its
// slide area move every box together; a release lets them coast, five times as far after a quick
// flick, and with alignToCenter they then settle with the nearest box in the middle. Step buttons
// (buttonControl) move the list one box at a time instead. Frames, not seconds, time every move.
//
// Set-up: the track is built from the canvas size and the box count when the boxes first ask for it.
// At start it makes the drag area (a child "AreaSlide" + a number 0..99 over the whole list, under
// the boxes) unless buttonControl, hides the step buttons unless buttonControl, and 0.05 s later
// settles once so the list starts aligned.
//
// Input: the controller takes the pointer's drags on its object. A drag that starts on the drag area
// reaches it as the area's parent, and one that starts on a box is handed over by the box's button;
// a tap without movement stays with the box's button, which lies over the area.

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "widgets/circular_track.h"

namespace lawh {

class Button;
class CircularListBox;

class CircularListController : public Component, public PointerHandler {
 public:
  bool buttonControl = false;
  bool alignToCenter = false;
  std::vector<Ref<CircularListBox>> listBoxes;  // set by CircularList
  std::vector<Ref<Button>> buttons;             // step buttons
  Alignment alignment = Alignment::VERTICAL;
  float distanceFactor = 3;   // boxes per half canvas
  int slidingDuration = 30;   // frames of a coast or a step
  float slidingSpeed = 0.1f;  // share of the remaining distance covered per frame
  float curveStrength = 0.2f;
  float positionAdjust = -0.5f;
  float scaleFactor = 0.2f;
  bool ShowSlideArea = true;  // tint the drag area faintly (alpha 20 of 255) instead of leaving it clear

  void start() override;

  // The track for the current canvas and box count (built on first use).
  const CircularTrack& track();

  // Drag input, in screen pixels.
  void slideBegin(Vec2 screen);
  void slideDrag(Vec2 screen);
  void slideEnd();

  void onBeginDrag(const PointerEvent& e) override { slideBegin(e.position); }
  void onDrag(const PointerEvent& e) override { slideDrag(e.position); }
  void onEndDrag(const PointerEvent&) override { slideEnd(); }

  // Step buttons: every box coasts one unit forwards / back.
  void nextContent();
  void lastContent();

  // The move that brings the box nearest the middle to it, worked out once per release.
  Vec2 findDeltaPositionToCenter();

 private:
  Vec2 toCanvas(Vec2 screen) const;
  void makeSlideArea();
  void settle();
  void setButtonsInteractable(bool interactable);

  std::optional<CircularTrack> track_;
  Vec2 startInputPos_, lastInputPos_, deltaInputPos_;
  int numofSlideFrames_ = 0;
  std::optional<Vec2> alignToCenterDistance_;
};

}  // namespace lawh
