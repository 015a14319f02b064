/*
 * Builds the grid of picture buttons at start and turns taps on them into opening the colouring
 * book or the painter. A tap carries just the picture's number: it goes into the settings first,
 * and later steps find the button by the name start() gave it or read the number back from the
 * settings. The fade and the painter's loading screen both go through loader_, whose screen
 * start() fills in and whose progress update() polls. The arrows shift the whole grid by tweening
 * its anchored x.
 */
#include "coloring/select_color_image.h"

#include <string>

#include "coloring/book/coloring_book_icon.h"
#include "engine/audio/audio_clip.h"
#include "engine/controls/button.h"
#include "engine/controls/grid_layout.h"
#include "engine/controls/raw_image.h"
#include "engine/easing.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "shell/fade.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"

namespace lawh {

void SelectColorImage::start() {
  loader_.screen.BalloonsParent = BalloonsParent;
  loader_.screen.ProgressPanel = ProgressPanel;
  loader_.screen.ProgressSlider = ProgressSlider;
  loader_.screen.findByName(engine());
  if (Button* left = LeftBtn.get()) left->onClick.add(*this, &SelectColorImage::Left);
  if (Button* right = RightBtn.get()) right->onClick.add(*this, &SelectColorImage::Right);

  GridLayout* grid = object().get<GridLayout>();
  // Without a GridLayout, CellSpacing keeps its field value, and the window width and arrow steps
  // below are computed from that.
  if (grid) {
    grid->cellSize = {cellWidth, cellHeight};
    CellSpacing = grid->spacing.x;
  }
  // With 140 wide cells and a spacing of 10 this gives 5 * 150 - 5 = 745, half a gap wider than
  // the 740 that five cells and their four inner gaps take.
  if (Object* window = ContainerWidth.get(); window && window->rect())
    window->rect()->sizeDelta.x = kColumns * (cellWidth + CellSpacing) - 0.5f * CellSpacing;

  for (std::size_t i = 0; i < AllImages.size(); ++i) {
    Object* picture = engine().templates().instantiate(ImgPrefab, object().scene(), &object());
    // A failed instantiation skips its number rather than shifting the later ones, so "Img_" + i
    // still matches AllImages[i] and Page[i].
    if (!picture) continue;
    picture->setName("Img_" + std::to_string(i));
    picture->setLocalScale({1, 1, 1});
    Object* main = picture->find("MainImg");
    RawImage* image = main ? main->get<RawImage>() : nullptr;
    if (image) image->texture = AllImages[i];
    ColoringBookIcon& icon = picture->add<ColoringBookIcon>();
    if (i < Page.size()) icon.page = Page[i];
    icon.picture = image;
    // 0.3 + 0.5 = 0.8 s, the moment the fade started by FadeInScreen ends; change the fade's times
    // and this follows.
    icon.openDelay = kFadeDelay + kFadeSeconds;
    // The number is copied into the handler because i goes on changing after this turn of the
    // loop.
    if (Button* button = picture->get<Button>())
      button->onClick.add(*this, [n = int(i)](SelectColorImage& self) { self.pictureTapped(n); });
    Object* paint = picture->find(kPaintButton);
    if (Button* button = paint ? paint->get<Button>() : nullptr)
      button->onClick.add(*this, [n = int(i)](SelectColorImage& self) { self.paintTapped(n); });
  }
}

void SelectColorImage::update() {
  loader_.checkProgress();
}

float SelectColorImage::gridX() const {
  const RectTransform* r = object().rect();
  return r ? r->anchoredPosition.x : 0;
}

// The target is counted from where the grid is now, so a tap during a running page move adds its
// step to the position reached so far, not to that move's end.
void SelectColorImage::moveGrid(float by) {
  RectTransform* r = object().rect();
  if (!r) return;
  engine().tweens().to(
      object(), [r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; },
      r->anchoredPosition.x + by, kPageSeconds);
}

// For example, with c = 150 and 20 pictures the limit is 1500 - 750 = 750: at x = 750 the grid
// still moves, to 1500, and beyond 750 it stays.
void SelectColorImage::Left() {
  const float c = cellWidth + CellSpacing, n = float(AllImages.size());
  if (gridX() > c * n * 0.5f - kColumns * c) return;
  moveGrid(kColumns * c);
}

// With c = 150 the grid stays when x is below 140; at x = 150 it moves to -600.
void SelectColorImage::Right() {
  const float c = cellWidth + CellSpacing;
  if (gridX() - c < -10) return;
  moveGrid(-kColumns * c);
}

void SelectColorImage::pictureTapped(int i) {
  engine().settings().setInt(keys::kPaintSelected, i);
  ClickEffect(i);
  FadeInScreen(i);
}

// The number must be stored before SelectLevel, which ignores its argument: postlevelpaint reads
// the picture from the settings and would otherwise post the one chosen before.
void SelectColorImage::paintTapped(int i) {
  engine().settings().setInt(keys::kPaintSelected, i);
  ClickEffect(i);
  SelectLevel(i);
}

void SelectColorImage::ClickEffect(int num) {
  SoundManager::Instance(engine()).PlaySound(ClickClip, SoundChannel::Clicks, 0.7f);
  Object* picture = object().find("Img_" + std::to_string(num));
  if (!picture) return;
  Tweens& tweens = engine().tweens();
  // The shrinking half starts 0.14 s later, when the picture may be gone, so the callback holds a
  // Ref and tests it instead of keeping the raw pointer.
  Ref<Object> ref(picture);
  tweens.scale(*picture, {kClickScale, kClickScale, 1}, kClickSeconds).setEase(Ease::Flash).onComplete([ref] {
    if (ref) ref->engine().tweens().scale(*ref, {1, 1, 1}, kClickSeconds).setEase(Ease::Flash);
  });
}

void SelectColorImage::FadeInScreen(int) {
  Object* fader = loader_.screen.FaderBG.get();
  if (!fader) return;
  fader->setActive(true);
  if (Tween* fade = fadeShown(*fader, 1, kFadeSeconds)) fade->setDelay(kFadeDelay);
}

void SelectColorImage::SelectLevel(int) {
  loader_.load(*this, "Paint", LoaderVariant::WithProgressPanel, Characters);
  if (engine().settings().getInt(keys::kUserLogin) == 1) postlevelpaint();
}

// Does nothing for 29 and above, for negative numbers, or when postlevel is unset, since calling
// an empty std::function throws.
void SelectColorImage::postlevelpaint() {
  const int n = engine().settings().getInt(keys::kPaintSelected);
  if (n < 0 || n > kLastPostedPicture || !postlevel) return;
  const int id = engine().settings().getInt(keys::paintsList(n));
  startRoutine(postlevel(engine(), id, kDoneScore), "postlevelpaint");
}

// There is one slot for the starting position, so EnsmallImage must follow for the same object
// before another is enlarged; a call in mid-move would save the halfway position.
void SelectColorImage::EnlargeImage(Object& go) {
  enlargedFrom_ = go.localPosition();
  engine().tweens().moveLocal(go, {0, 0, enlargedFrom_.z}, kEnlargeSeconds);
  engine().tweens().scale(go, {kEnlargedScale, kEnlargedScale, 1}, kEnlargeSeconds);
}

void SelectColorImage::EnsmallImage(Object& go) {
  engine().tweens().moveLocal(go, enlargedFrom_, kEnlargeSeconds);
  engine().tweens().scale(go, {1, 1, 1}, kEnlargeSeconds);
}

}  // namespace lawh
