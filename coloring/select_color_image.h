#pragma once

// The picture chooser of "ColoringMain", on the grid of pictures (a GridLayout under the window
// ContainerWidth): one button "Img_" + i per picture, in a grid of 140 x 140 cells, five columns to a
// window. The arrows page the grid five columns at a time (c = 140 + spacing, N pictures, x the grid's
// anchored x): Left() moves it by +5c unless x > c N / 2 - 5c, Right() by -5c unless x - c < -10.
//
// A tap on picture i stores "PaintSelected" = i, plays the click and pulses the picture, fades the
// screen out, and the colouring book's icon on the picture opens "ColoringBook" with its page.
// The template's child button "PaintBtn" (a brush) stores "PaintSelected" = i, plays the click and
// calls SelectLevel. SelectLevel opens the painter "Paint" behind the loading screen with the progress panel
// and, when a parent is signed in ("user_login" 1), posts picture n = "PaintSelected" as done: the content id
// stored under "PaintsList " + n (the paintings list in the server's order, picture n its n-th entry)
// with the score 100, for n from 0 to 28 only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "coloring/book/coloring_page.h"
#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "shell/scene_loader.h"

namespace lawh {

class Button;
class Object;
class Slider;
class Texture;

class SelectColorImage : public Component {
 public:
  static constexpr float kCellSize = 140;
  static constexpr int kColumns = 5;
  static constexpr float kPageSeconds = 0.2f;
  static constexpr float kClickScale = 1.2f;
  static constexpr float kClickSeconds = 0.14f;
  static constexpr float kFadeDelay = 0.3f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kEnlargedScale = 8;
  static constexpr float kEnlargeSeconds = 0.5f;
  static constexpr int kLastPostedPicture = 28;
  static constexpr int kDoneScore = 100;
  static constexpr std::string_view kPaintButton = "PaintBtn";

  // --- editor fields ---
  std::vector<std::shared_ptr<Texture>> AllImages;  // picture i is AllImages[i]
  std::vector<ColoringPage> Page;                   // what the book opens for picture i
  std::string ImgPrefab;                            // template: a button with the raw image "MainImg"
  Ref<Button> LeftBtn, RightBtn;
  Ref<Object> ContainerWidth;  // the visible window
  float cellWidth = kCellSize, cellHeight = kCellSize;
  float CellSpacing = 0;  // the grid's horizontal spacing, read at start
  AudioClipPtr ClickClip;
  Ref<Object> BalloonsParent, ProgressPanel, Characters;
  Ref<Slider> ProgressSlider;
  // Posts a level's progress (the scene wires Content::postlevel). Unset: nothing is posted.
  std::function<Routine(Engine&, int content_id, int progress)> postlevel;

  void start() override;
  void update() override;

  void Left();
  void Right();
  void pictureTapped(int i);  // the picture itself: the colouring book
  void paintTapped(int i);    // its brush: the painter
  void ClickEffect(int num);
  void FadeInScreen(int num);
  void SelectLevel(int levelNum);
  void postlevelpaint();
  void EnlargeImage(Object& go);
  void EnsmallImage(Object& go);

  // The grid's anchored x.
  float gridX() const;
  const SceneLoader& loader() const { return loader_; }

 private:
  void moveGrid(float by);

  SceneLoader loader_;
  Vec3 enlargedFrom_;
};

}  // namespace lawh
