#pragma once

// What the galleries of saved pictures share (MyLetterImages, MyPaintsImages), on the thumbnail grid
// (a GridLayout, two rows): at start it wires closeBI to Close, LeftBtn to Left and RightBtn to Right,
// reads the grid's spacing, sizes the cells, the enlarged view and the window, and lists the pictures
// of its folder under <persistent data>/ScreenShots. Each picture is read off the frame (at most 12 s)
// and enters the grid as a clone of ImgPrefab named "Img" + its file name without "png"; a tap shows it
// large in BigImage. A picture that cannot be read is skipped with a log line.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "coloring/gallery_layout.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Button;
class Object;
class Texture;

class SavedImageGallery : public Component {
 public:
  static constexpr float kLoadLimitSeconds = 12;
  static constexpr float kEnlargedScale = 8;
  static constexpr float kEnlargeSeconds = 0.5f;

  // --- editor fields ---
  std::string ImgPrefab;  // template: a RawImage with a Button
  Ref<Object> BigImage;   // the enlarged view: a RawImage
  Ref<Button> closeBI, LeftBtn, RightBtn;
  Ref<Object> ContainerWidth;  // the visible window
  float cellWidth = GalleryLayout::kCellHeight, cellHeight = GalleryLayout::kCellHeight;
  float CellSpacing = 0;  // the grid's horizontal spacing, read at start

  void start() override;

  void Left();
  void Right();
  void Close();
  void EnlargeImage(Object& go);
  void EnsmallImage(Object& go);
  // Lists the folder and starts loading its pictures, in the gallery's order.
  void GetImagesInDir();
  Routine GetSavedImages(std::string imgName);

  // The file names whose loads were started, in order.
  const std::vector<std::string>& loadsStarted() const { return loadsStarted_; }
  int pictureCount() const { return pictureCount_; }

 protected:
  // "Letters", "Numbers" or "Paints".
  virtual std::string folderName() const = 0;
  virtual GalleryLayout layoutFor(int screenWidth, int screenHeight) const = 0;
  // The folder's pictures in the order they are loaded.
  virtual std::vector<std::string> orderedPictures(const std::vector<std::string>& files) = 0;

  std::filesystem::path folder() const;

 private:
  float gridX() const;
  void showLarge(const std::shared_ptr<Texture>& texture);
  void addThumbnail(const std::string& imgName, std::shared_ptr<Texture> texture);

  GalleryLayout layout_;
  int pictureCount_ = 0;
  std::vector<std::string> loadsStarted_;
  Vec3 enlargedFrom_;
};

}  // namespace lawh
