#pragma once

// What the galleries of saved pictures share (MyLetterImages, MyPaintsImages), on the thumbnail grid
// (a GridLayout, two rows): at start it wires closeBI to Close, LeftBtn to Left and RightBtn to Right,
// reads the grid's spacing, sizes the cells, the enlarged view and the window, and lists the pictures
// of its folder under <persistent data>/ScreenShots. Each picture's thumbnail is read and shrunk off the
// frame through the engine's ThumbnailCache (at most 12 s) and enters the grid as a clone of ImgPrefab
// named "Img" + its file name without "png", in the listing's order whatever order the reads end in;
// the grid starts at the page that holds the newest picture. A tap shows the picture large in BigImage:
// the thumbnail at once, the whole picture as soon as it is read. A picture that cannot be read is
// skipped with a log line.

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

  // The file name of the picture shown large; empty while none is.
  const std::string& shownPicture() const { return shown_; }
  // Takes a deleted picture out of the grid and the counts, closing the enlarged view if it showed it.
  void removePicture(const std::string& imgName);
  // "Letters", "Numbers" or "Paints".
  virtual std::string folderName() const = 0;
  std::filesystem::path folder() const;

 protected:
  virtual GalleryLayout layoutFor(int screenWidth, int screenHeight) const = 0;
  // The folder's pictures in the order they are loaded.
  virtual std::vector<std::string> orderedPictures(const std::vector<std::string>& files) = 0;

 private:
  float gridX() const;
  void showNewestPage();
  void showLarge(const std::string& imgName, const std::shared_ptr<Texture>& thumbnail);
  Routine showWholePicture(std::string imgName);
  void addThumbnail(const std::string& imgName, std::shared_ptr<Texture> texture);
  std::ptrdiff_t placeOf(const std::string& imgName) const;

  GalleryLayout layout_;
  int pictureCount_ = 0;
  std::vector<std::string> loadsStarted_;
  std::vector<std::string> listed_;      // the pictures shown, in the listing's order
  std::vector<Ref<Object>> thumbnails_;  // by listing place; null until read
  std::string shown_;
  Vec3 enlargedFrom_;
};

}  // namespace lawh
