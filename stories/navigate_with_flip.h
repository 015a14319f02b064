#pragma once

// The story's book: the intro page with its start button, then nine pages turned with two arrows or a
// horizontal swipe, right to left as an Arabic book reads: BtnBack and a swipe to the right turn to the
// next page, BtnNext and a swipe to the left to the previous one. It keeps three live pages (previous,
// current, next), turns with a page curl drawn from a screenshot, tells the story sequencer which page
// became current, and rebuilds the book for a replay or a return to the intro.
//
// States: intro (swipes ignored) -> reading (a page current) -> turning (IsAnimatingThePage: further
// turn requests are ignored) -> reading... Usable (interactable) and shown (active) are separate: the
// sequencer makes the arrows unusable while a script runs; CheckNextBackBtns shows them by position.
//
// The curl overlay (FlippingCanvas) holds, for each direction, five parts found by name:
//   forward: "MaskImg_Next", "MaskImg_Next/Img", "FlippedImgNext/Mask/Img", "FlippedImgNext/Mask",
//            "FlippedImgNext"
//   back:    "MaskImg_Back", "MaskImg_Back/Img", "FlippedImgBack/Mask/Img", "FlippedImgBack/Mask",
//            "FlippedImgBack"
// the mask over the old page, the old page's picture in it, the picture on the back of the turning
// leaf, that back side's mask, and the leaf with its shadow. Widths are overlay (canvas) units. The
// pictures show only the part of the screenshot their mask covers.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class AnimationManager;
class Button;
class Object;
class Texture;

class NavigateWithFlip : public Component {
 public:
  static constexpr float kSwipeFraction = 0.25f;  // of the screen width; a swipe must be longer
  static constexpr float kCurlSpeed = 0.85f;      // curl progress per second
  static constexpr float kCurlEndDistance = 5;    // units from the end at which the turn ends
  static constexpr float kLastPageUnlockSeconds = 1;
  static constexpr float kLeftPageDepth = 15;
  static constexpr float kStartPulseScale = 1.15f, kStartPulseSeconds = 0.3f;

  enum class SwipeDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

  // --- editor fields ---
  std::vector<std::string> PagesPrefabs;           // the nine page templates in story order
  Ref<Object> CurrentScene, NextScene, PrevScene;  // page 1 and page 2 as placed; then working state
  Ref<Object> StartScene;                          // the intro page
  Ref<Button> BtnStart, BackToIntro, Btn_Replay;
  Ref<Button> BtnBack;  // forward: the next page
  Ref<Button> BtnNext;  // backward: the previous page
  Ref<Object> FlippingCanvas;
  Ref<AnimationManager> AnimManagerScript;

  // --- working state ---
  int CurrentSceneIndex = 0;  // 0-based
  bool IsAnimatingThePage = false;
  bool IsFlipping_Next = false, IsFlipping_Back = false, IsBack = false;
  float maxScreenSize = 0, FlipPagePosition = 0;
  bool IsStart = false;
  bool MouseDown = false;
  Vec2 FirstPos, LastPos;

  void start() override;
  void update() override;      // swipe detection
  void lateUpdate() override;  // the curl, drawn at this frame's position

  void StartStory();
  void StartFlipNext();
  void StartFlipBack();
  void ReplayStory();
  void backIntro();
  void ActivateBackButton();
  void DeactivateBackButton();
  void ActivateNextButton();
  void DeactivateNextButton();
  void CheckNextBackBtns();
  void Swipe(SwipeDirection dir);

 private:
  struct CurlParts {
    Ref<Object> MaskImg, MainImg, BackImg, BackMaskImg, ShadowImg;
  };
  CurlParts findCurlParts(const std::string& mask, const std::string& leaf) const;
  void beginTurn(bool back);
  Routine turnPage();
  Routine curl();
  Routine releaseLock();
  void StopFlip();
  void endTurnForward();
  void endTurnBack();
  Object& clonePage(int index, Object* parent, bool active);
  void cancelTurn();
  void rebuildBook();
  void drawCurl();
  void showPicture(Object* image, float fromUnits, float widthUnits, bool mirrored);
  float pixelsPerUnit() const;  // screenshot pixels per overlay unit
  float overlayWidth() const;   // canvas units

  CurlParts next_, back_, inUse_;
  std::shared_ptr<Texture> shot_, mirroredShot_;
};

}  // namespace lawh
