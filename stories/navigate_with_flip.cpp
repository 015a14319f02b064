/*
 * Turns the pages of a book by hiding the swap of two live pages behind a curl drawn from a
 * screenshot. A button or swipe reaches StartFlipNext or StartFlipBack, which take the lock
 * IsAnimatingThePage and move CurrentSceneIndex at once; beginTurn then runs turnPage, which
 * captures the screen, swaps the pages and starts curl. curl advances FlipPagePosition, lateUpdate
 * draws it, and StopFlip shifts the three page references and arranges the unlocking. During a
 * turn the index therefore already names the arriving page while CurrentScene is still the old
 * one.
 */
#include "stories/navigate_with_flip.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "platform/screen_capture.h"
#include "shell/sound_manager.h"
#include "stories/animation_manager.h"
#include "stories/scene_1_animation.h"
#include "stories/the_end_animations.h"

namespace lawh {

namespace {

constexpr const char* kTurnName = "TurnPage";
constexpr const char* kCurlName = "Curl";
constexpr const char* kReleaseName = "ReleaseTurnLock";
constexpr const char* kUnlockCall = "UnlockAfterLastTurn";
constexpr Color kBackSideShade{0.82f, 0.82f, 0.88f, 1};

void show(const Ref<Button>& b, bool on) {
  if (b) b->object().setActive(on);
}

void show(const Ref<Object>& o, bool on) {
  if (o) o->setActive(on);
}

void setWidth(const Ref<Object>& o, float width) {
  if (o && o->rect()) o->rect()->sizeDelta.x = width;
}

float widthOf(const Ref<Object>& o) {
  return o && o->rect() ? o->rect()->sizeDelta.x : 0;
}

void setDepth(Object& page, float z) {
  Vec3 p = page.localPosition();
  page.setLocalPosition({p.x, p.y, z});
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

void NavigateWithFlip::start() {
  show(BackToIntro, false);
  if (AnimManagerScript) AnimManagerScript->CantSwipeNow = false;
  IsStart = false;
  next_ = findCurlParts("MaskImg_Next", "FlippedImgNext");
  back_ = findCurlParts("MaskImg_Back", "FlippedImgBack");
  if (Btn_Replay) Btn_Replay->onClick.add(*this, &NavigateWithFlip::ReplayStory);
  if (BtnBack) BtnBack->onClick.add(*this, &NavigateWithFlip::StartFlipNext);
  if (BtnNext) BtnNext->onClick.add(*this, &NavigateWithFlip::StartFlipBack);
  if (BtnStart) BtnStart->onClick.add(*this, &NavigateWithFlip::StartStory);
  if (BackToIntro) BackToIntro->onClick.add(*this, &NavigateWithFlip::backIntro);
  // The start button swells once and settles: to 1.15 in 0.3 s and back in 0.3 s.
  if (BtnStart)
    engine()
        .tweens()
        .scale(BtnStart->object(), Vec3{1, 1, 1} * kStartPulseScale, kStartPulseSeconds)
        .setLoops(2, LoopType::Yoyo);
}

NavigateWithFlip::CurlParts NavigateWithFlip::findCurlParts(const std::string& mask,
                                                            const std::string& leaf) const {
  CurlParts parts;
  // Without a canvas all five references stay empty; the code that draws the curl checks each one
  // before using it.
  if (!FlippingCanvas) return parts;
  Object& canvas = *FlippingCanvas;
  parts.MaskImg = canvas.find(mask);
  parts.MainImg = canvas.find(mask + "/Img");
  parts.BackImg = canvas.find(leaf + "/Mask/Img");
  parts.BackMaskImg = canvas.find(leaf + "/Mask");
  parts.ShadowImg = canvas.find(leaf);
  return parts;
}

void NavigateWithFlip::update() {
  Input& input = engine().input();
  // A press counts only after StartStory has set IsStart; MouseDown makes the release count only
  // if its press did.
  if (input.pointerDown() && IsStart) {
    FirstPos = input.pointerPosition();
    MouseDown = true;
  }
  if (input.pointerUp() && MouseDown) {
    LastPos = input.pointerPosition();
    MouseDown = false;
    float dx = LastPos.x - FirstPos.x;
    // On a screen 2000 pixels wide the pointer must end more than 500 pixels from where it went
    // down; vertical movement and speed play no part.
    if (std::abs(dx) > kSwipeFraction * float(engine().screenWidth()))
      Swipe(dx > 0 ? SwipeDirection::Right : SwipeDirection::Left);
  }
}

void NavigateWithFlip::Swipe(SwipeDirection dir) {
  // This holds back swipes only: the arrow buttons call StartFlipNext and StartFlipBack directly.
  if (AnimManagerScript && AnimManagerScript->CantSwipeNow) return;
  if (dir == SwipeDirection::Right) StartFlipNext();
  if (dir == SwipeDirection::Left) StartFlipBack();
}

void NavigateWithFlip::StartFlipNext() {
  if (CurrentScene) CurrentScene->setLocalScale({1, 1, 1});
  if (!NextScene) return;  // the last page: nothing follows
  NextScene->setLocalScale({1, 1, 1});
  // The size is cast to int before subtracting, so an empty list gives -1 and refuses the turn
  // instead of wrapping to a huge unsigned number.
  if (IsAnimatingThePage || CurrentSceneIndex >= int(PagesPrefabs.size()) - 1) return;
  IsAnimatingThePage = true;
  // Must run before the index moves, so that it gets the page being left; CheckNextBackBtns must
  // run after, so that the arrows fit the arriving page.
  if (AnimManagerScript) AnimManagerScript->ResetOneRoutine(CurrentSceneIndex);
  CurrentSceneIndex += 1;
  CheckNextBackBtns();
  beginTurn(false);
}

void NavigateWithFlip::StartFlipBack() {
  if (IsAnimatingThePage || CurrentSceneIndex <= 0) return;
  IsAnimatingThePage = true;
  if (AnimManagerScript) AnimManagerScript->ResetOneRoutine(CurrentSceneIndex);
  CurrentSceneIndex -= 1;
  CheckNextBackBtns();
  beginTurn(true);
}

float NavigateWithFlip::overlayWidth() const {
  Canvas* canvas = FlippingCanvas ? canvasOf(*FlippingCanvas) : nullptr;
  // Dividing by the scale factor turns screen pixels into canvas units: 2000 pixels at factor 2
  // are 1000 units. Without a canvas the width is 0, and curl then ends on its first step.
  return canvas ? screenRect(*FlippingCanvas).width / canvas->scaleFactor() : 0;
}

void NavigateWithFlip::beginTurn(bool back) {
  // The masks span the overlay, whatever the screen's shape (a 4:3 tablet's canvas is narrower).
  for (CurlParts* parts : {&next_, &back_}) setWidth(parts->MaskImg, overlayWidth());
  const CurlParts& set = back ? back_ : next_;
  // inUse_ is empty before the first turn, so the width then comes from the new set. Later it is
  // still the previous turn's set, whose mask was widened in the loop above just like the new one.
  maxScreenSize = widthOf(inUse_.MaskImg ? inUse_.MaskImg : set.MaskImg);
  IsBack = back;
  inUse_ = set;
  // The leaf shows at once, so it must start at the turn's first position: off the screen, where the
  // screenshot taken at the end of this frame cannot see it.
  FlipPagePosition = 0;
  if (Object* leaf = inUse_.ShadowImg.get(); leaf && leaf->rect())
    leaf->rect()->anchoredPosition.x = back ? maxScreenSize : -maxScreenSize;
  show(inUse_.ShadowImg, true);
  startRoutine(turnPage(), kTurnName);
}

Routine NavigateWithFlip::turnPage() {
  // Waits until this frame is drawn, so the picture shows the old page complete; the pages are
  // swapped only after it is taken.
  co_await EndOfFrame{};
  Image shot = captureScreen(engine(), {0, 0, engine().screenWidth(), engine().screenHeight()});
  co_await NextFrame{};
  shot_.reset();
  mirroredShot_.reset();
  // The mirrored copy must be made first, because the move on the next line gives the pixels away.
  // If the capture is empty both textures stay null: showPicture hides the pictures, but the turn
  // still runs to its end.
  if (!shot.empty()) {
    mirroredShot_ = std::make_shared<Texture>(mirroredHorizontally(shot), "PageShotBack");
    shot_ = std::make_shared<Texture>(std::move(shot), "PageShot");
  }
  show(inUse_.MaskImg, true);
  AnimationManager* story = AnimManagerScript.get();
  Object* left = CurrentScene.get();
  Object* arriving = IsBack ? PrevScene.get() : NextScene.get();
  if (story) {
    // ResetScene gets the index of the page being left, SetAniToDefaults that index plus one.
    // Forward from 2 to 3 they get 2 and 3; back from 3 to 2 they get 3 and 4.
    story->SetAniToDefaults(IsBack ? CurrentSceneIndex + 2 : CurrentSceneIndex);
    story->ResetScene(IsBack ? CurrentSceneIndex + 1 : CurrentSceneIndex - 1);
  }
  if (arriving) {
    arriving->setActive(true);
    setDepth(*arriving, 0);
  }
  if (left) {
    // The page stays alive but inactive at this depth, as the neighbour for a turn the other way;
    // setDepth(*arriving, 0) above brings it forward again when it returns.
    setDepth(*left, kLeftPageDepth);
    left->setActive(false);
  }
  (IsBack ? IsFlipping_Back : IsFlipping_Next) = true;
  if (story) story->ResetScene(CurrentSceneIndex);
  startRoutine(curl(), kCurlName);
}

Routine NavigateWithFlip::curl() {
  FlipPagePosition = 0;
  float t = 0;
  for (;;) {
    // Progress follows elapsed time, not frames: a whole curl would take 1 / 0.85, about 1.18 s.
    // The clamp keeps the position from passing the full width after a long frame.
    t = std::min(1.0f, t + time().delta * kCurlSpeed);
    FlipPagePosition = maxScreenSize * t;
    // With a width of 1000 the turn ends at position 995 or beyond. A width of 5 or less ends at
    // once, so a missing overlay cannot leave the turn running.
    if (maxScreenSize - FlipPagePosition <= kCurlEndDistance) {
      StopFlip();  // stops this routine too: nothing may follow
      co_return;
    }
    co_await NextFrame{};
  }
}

void NavigateWithFlip::lateUpdate() {
  // Both flags stay false until turnPage has finished its captures and swap, so nothing is resized
  // before there is a picture to show.
  if (IsFlipping_Next || IsFlipping_Back) drawCurl();
}

void NavigateWithFlip::drawCurl() {
  const float pos = FlipPagePosition, max = maxScreenSize;
  // The two widths always add up to the full width: with max 1000 and pos 300 the leaf's back is
  // 300 wide and the old page's mask 700. The leaf then stands at -700 going forward, at 700 going
  // back.
  setWidth(inUse_.BackMaskImg, pos);
  setWidth(inUse_.MaskImg, max - pos);
  if (Object* leaf = inUse_.ShadowImg.get(); leaf && leaf->rect())
    leaf->rect()->anchoredPosition.x = IsBack ? max - pos : pos - max;
  // The old page shows where its mask still covers it; the leaf's back is the old page mirrored
  // about the fold.
  if (IsBack) {
    // With max 1000 and pos 300 the old page keeps its units 0 to 700. The leaf shows 0 to 300 of
    // the mirrored picture, which are the old page's units 700 to 1000 reversed.
    showPicture(inUse_.MainImg.get(), 0, max - pos, false);
    showPicture(inUse_.BackImg.get(), 0, pos, true);
  } else {
    // With max 1000 and pos 300 the old page keeps its units 300 to 1000. The leaf shows 700 to
    // 1000 of the mirrored picture, which are the old page's units 0 to 300 reversed.
    showPicture(inUse_.MainImg.get(), pos, max - pos, false);
    showPicture(inUse_.BackImg.get(), max - pos, pos, true);
  }
}

float NavigateWithFlip::pixelsPerUnit() const {
  // A 2000 pixel screenshot over 1000 units gives 2. The fallback of 1 avoids a null texture and a
  // division by zero.
  return shot_ && maxScreenSize > 0 ? float(shot_->width()) / maxScreenSize : 1;
}

void NavigateWithFlip::showPicture(Object* image, float fromUnits, float widthUnits, bool mirroredSide) {
  if (!image) return;
  auto* ui = image->get<UiImage>();
  const auto& texture = mirroredSide ? mirroredShot_ : shot_;
  image->setActive(texture != nullptr && widthUnits > 0);
  if (!ui || !texture) return;
  const float perUnit = pixelsPerUnit();
  auto sprite = Sprite::of(texture);
  // The width is kept to at least one pixel, so a strip of width 0, hidden above, still gets a
  // rectangle that is not empty.
  sprite->rect = {fromUnits * perUnit, 0, std::max(1.0f, widthUnits * perUnit), float(texture->height())};
  ui->sprite = std::move(sprite);
  if (mirroredSide) ui->color = kBackSideShade;
}

void NavigateWithFlip::StopFlip() {
  (IsBack ? IsFlipping_Back : IsFlipping_Next) = false;
  setWidth(inUse_.MaskImg, maxScreenSize);
  show(inUse_.MaskImg, false);
  show(inUse_.ShadowImg, false);
  shot_.reset();
  mirroredShot_.reset();
  if (AnimManagerScript) AnimManagerScript->ResetAllRoutines();
  // Ends curl, which called this method, and must come before releaseLock is started below, or
  // that routine would be stopped as well.
  stopAllRoutines();
  if (IsBack)
    endTurnBack();
  else
    endTurnForward();
  SoundManager& sounds = SoundManager::Instance(engine());
  for (SoundChannel channel :
       {SoundChannel::Clicks, SoundChannel::Effects, SoundChannel::Voices, SoundChannel::VoiceOver})
    sounds.FadeOutAudSrc(channel);
  startRoutine(releaseLock(), kReleaseName);
}

void NavigateWithFlip::endTurnForward() {
  // Going from index 2 to 3, page 1 is destroyed, 2 becomes previous, 3 current, and 4 is cloned
  // inactive. The destroy comes first because the next line overwrites the reference to that page.
  if (PrevScene) PrevScene->destroy();
  PrevScene = CurrentScene;
  CurrentScene = NextScene;
  if (AnimManagerScript && CurrentScene)
    AnimManagerScript->ChangeRefs(CurrentSceneIndex, CurrentSceneIndex - 1, *CurrentScene);
  if (CurrentSceneIndex + 1 < int(PagesPrefabs.size()) && CurrentScene) {
    NextScene = &clonePage(CurrentSceneIndex + 1, CurrentScene->parent(), false);
  } else {
    NextScene = nullptr;
    // On the last page NextScene stays null and releaseLock would wait on, so this timer frees the
    // lock after a second.
    invoke(kUnlockCall, kLastPageUnlockSeconds, [this] { IsAnimatingThePage = false; });
  }
}

void NavigateWithFlip::endTurnBack() {
  // The mirror of endTurnForward: going from index 3 to 2, page 4 is destroyed, 3 becomes next, 2
  // current, and 1 is cloned inactive.
  if (NextScene) NextScene->destroy();
  NextScene = CurrentScene;
  CurrentScene = PrevScene;
  if (AnimManagerScript && CurrentScene)
    AnimManagerScript->ChangeRefs(CurrentSceneIndex, CurrentSceneIndex + 1, *CurrentScene);
  if (CurrentSceneIndex - 1 >= 0 && CurrentScene) {
    PrevScene = &clonePage(CurrentSceneIndex - 1, CurrentScene->parent(), false);
  } else {
    PrevScene = nullptr;
    invoke(kUnlockCall, kLastPageUnlockSeconds, [this] { IsAnimatingThePage = false; });
  }
}

Routine NavigateWithFlip::releaseLock() {
  for (;;) {
    co_await NextFrame{};
    // With a next page the lock opens one frame after StopFlip. On the last page this goes on
    // polling until the next StopFlip or cancelTurn stops it.
    if (NextScene) {
      IsAnimatingThePage = false;
      co_return;
    }
  }
}

Object& NavigateWithFlip::clonePage(int index, Object* parent, bool active) {
  // at() throws for an index outside the list, negative ones included, so callers check the range
  // first or, like rebuildBook, need at least two templates.
  Object* page = engine().templates().instantiate(PagesPrefabs.at(index), object().scene(), parent);
  page->setName(stripCloneSuffix(page->name()));
  page->setLocalPosition({});
  page->setLocalScale({1, 1, 1});
  page->setActive(active);
  return *page;
}

void NavigateWithFlip::cancelTurn() {
  stopAllRoutines();
  // A pending timed unlock would otherwise fire later and could open the lock in the middle of a
  // turn on the rebuilt book. The lock itself and the page references are left to rebuildBook.
  cancelInvoke(kUnlockCall);
  IsFlipping_Next = IsFlipping_Back = false;
  for (CurlParts* parts : {&next_, &back_}) {
    show(parts->MaskImg, false);
    show(parts->ShadowImg, false);
  }
  shot_.reset();
  mirroredShot_.reset();
}

void NavigateWithFlip::rebuildBook() {
  // A turn still running would finish on the rebuilt book and turn it to page 2.
  cancelTurn();
  // Pages are found as children by name, so clones and placed pages go alike. A page template
  // whose name contains "End" or "Intro" would survive here and remain beside the new pages.
  for (auto& child : object().children())
    if (!contains(child->name(), "End") && !contains(child->name(), "Intro")) child->destroy();
  CurrentScene = &clonePage(0, &object(), true);
  NextScene = &clonePage(1, &object(), false);
  PrevScene = nullptr;
  CurrentSceneIndex = 0;
  IsAnimatingThePage = false;
  if (AnimationManager* story = AnimManagerScript.get()) {
    // The sequencer must point at the characters of the new first page before StartSceneOne runs.
    Object* characters = CurrentScene->find(AnimationManager::kCharactersName);
    story->Scene_1_Animation = characters ? characters->get<Scene1Animation>() : nullptr;
    story->StartSceneOne();
    story->StartUpStep();
    if (story->EndAnimation) story->EndAnimation->object().setActive(false);
  }
  CheckNextBackBtns();
}

void NavigateWithFlip::ReplayStory() {
  rebuildBook();
  show(Btn_Replay, false);
}

void NavigateWithFlip::StartStory() {
  if (CurrentScene) CurrentScene->setLocalScale({1, 1, 1});
  show(BackToIntro, true);
  show(StartScene, false);
  show(BtnBack, true);
  show(BtnStart, false);
  if (AnimationManager* story = AnimManagerScript.get()) {
    // backIntro leaves the first page inactive, so the characters' parent is switched on before
    // the scene starts.
    if (story->Scene_1_Animation && story->Scene_1_Animation->object().parent())
      story->Scene_1_Animation->object().parent()->setActive(true);
    story->StartSceneOne();
  }
  IsStart = true;
}

void NavigateWithFlip::backIntro() {
  // Must come first: rebuildBook starts scene one and, through CheckNextBackBtns, shows the
  // forward arrow, and the steps below undo both.
  rebuildBook();
  show(StartScene, true);
  show(BtnStart, true);
  show(CurrentScene, false);
  if (AnimManagerScript) {
    AnimManagerScript->ResetAllRoutines();
    AnimManagerScript->ResetOneRoutine(0);
  }
  show(BtnBack, false);
  IsStart = false;
  SoundManager& sounds = SoundManager::Instance(engine());
  sounds.PauseAudioSrc(SoundChannel::Voices);
  sounds.PauseAudioSrc(SoundChannel::VoiceOver);
  show(BackToIntro, false);
}

void NavigateWithFlip::CheckNextBackBtns() {
  const int last = int(PagesPrefabs.size()) - 1;
  // Replay is only ever hidden here; on the last page its state is left alone. With nine pages,
  // index 0 shows just BtnBack and index 8 just BtnNext.
  if (CurrentSceneIndex != last) show(Btn_Replay, false);
  show(BtnBack, CurrentSceneIndex != last);
  show(BtnNext, CurrentSceneIndex != 0);
}

void NavigateWithFlip::ActivateBackButton() {
  if (BtnBack) BtnBack->interactable = true;
}

void NavigateWithFlip::DeactivateBackButton() {
  if (BtnBack) BtnBack->interactable = false;
}

void NavigateWithFlip::ActivateNextButton() {
  if (BtnNext) BtnNext->interactable = true;
}

void NavigateWithFlip::DeactivateNextButton() {
  if (BtnNext) BtnNext->interactable = false;
}

}  // namespace lawh
