#include "coloring/saved_image_gallery.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/controls/button.h"
#include "engine/controls/grid_layout.h"
#include "engine/controls/raw_image.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "platform/local_image_request.h"

namespace lawh {

namespace {

std::string withoutPng(std::string name) {
  for (auto at = name.find("png"); at != std::string::npos; at = name.find("png")) name.erase(at, 3);
  return name;
}

}  // namespace

std::filesystem::path SavedImageGallery::folder() const {
  return engine().options().dataFolder / "ScreenShots" / folderName();
}

void SavedImageGallery::start() {
  if (Button* close = closeBI.get()) close->onClick.add(*this, &SavedImageGallery::Close);
  if (Button* left = LeftBtn.get()) left->onClick.add(*this, &SavedImageGallery::Left);
  if (Button* right = RightBtn.get()) right->onClick.add(*this, &SavedImageGallery::Right);
  layout_ = layoutFor(engine().screenWidth(), engine().screenHeight());
  cellWidth = layout_.cellWidth;
  cellHeight = layout_.cellHeight;
  if (GridLayout* grid = object().get<GridLayout>()) {
    CellSpacing = grid->spacing.x;
    grid->cellSize = {cellWidth, cellHeight};
  }
  if (Object* big = BigImage.get())
    big->makeRect().sizeDelta = {cellWidth * layout_.enlargedFactor, cellHeight * layout_.enlargedFactor};
  GetImagesInDir();
}

void SavedImageGallery::GetImagesInDir() {
  std::error_code error;
  if (!std::filesystem::is_directory(folder(), error)) return;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), error))
    if (entry.is_regular_file(error)) files.push_back(entry.path().filename().string());
  const std::vector<std::string> pictures = orderedPictures(files);
  pictureCount_ = int(pictures.size());
  if (RectTransform* grid = object().rect())
    grid->sizeDelta.x = layout_.gridWidth(CellSpacing, pictureCount_);
  if (Object* window = ContainerWidth.get())
    window->makeRect().sizeDelta.x = layout_.windowWidth(CellSpacing);
  if (pictureCount_ > GalleryLayout::kArrowsAbove)
    for (Button* arrow : {LeftBtn.get(), RightBtn.get()})
      if (arrow) arrow->object().setActive(true);
  for (const std::string& name : pictures) {
    loadsStarted_.push_back(name);
    startRoutine(GetSavedImages(name));
  }
}

Routine SavedImageGallery::GetSavedImages(std::string imgName) {
  const std::filesystem::path file = folder() / imgName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) co_return;
  std::shared_ptr<LocalImageRequest> request = LocalImageRequest::start(file);
  // A run that must replay frame for frame waits for the read here.
  if (engine().options().deterministic) request->waitUntilDone();
  float waited = 0;
  while (!request->isDone()) {
    waited += time().delta;
    if (waited > kLoadLimitSeconds) {
      engine().log().write("gallery: " + imgName + " took longer than 12 s to read; left out");
      co_return;
    }
    co_await NextFrame{};
  }
  if (!request->ok()) {
    engine().log().write("gallery: cannot show " + imgName + ": " + request->error());
    co_return;
  }
  addThumbnail(imgName, std::make_shared<Texture>(request->image(), imgName));
}

void SavedImageGallery::addThumbnail(const std::string& imgName, std::shared_ptr<Texture> texture) {
  Object* thumb = engine().templates().instantiate(ImgPrefab, object().scene(), &object());
  if (!thumb) return;
  thumb->setName("Img" + withoutPng(imgName));
  thumb->setLocalScale(Vec3::one());
  if (auto* image = thumb->get<RawImage>()) image->texture = texture;
  if (auto* button = thumb->get<Button>())
    button->onClick.add(*this, [texture](SavedImageGallery& self) { self.showLarge(texture); });
}

void SavedImageGallery::showLarge(const std::shared_ptr<Texture>& texture) {
  Object* big = BigImage.get();
  if (!big) return;
  big->setActive(true);
  if (auto* image = big->get<RawImage>()) image->texture = texture;
}

void SavedImageGallery::Close() {
  if (Object* big = BigImage.get()) big->setActive(false);
}

float SavedImageGallery::gridX() const {
  const RectTransform* r = object().rect();
  return r ? r->anchoredPosition.x : 0;
}

void SavedImageGallery::Left() {
  if (!layout_.canPageLeft(gridX(), CellSpacing, pictureCount_)) return;
  RectTransform* r = &object().makeRect();
  engine().tweens().to(
      object(), [r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; },
      r->anchoredPosition.x + layout_.pageStep(CellSpacing), GalleryLayout::kPageSeconds);
}

void SavedImageGallery::Right() {
  if (!layout_.canPageRight(gridX(), CellSpacing)) return;
  RectTransform* r = &object().makeRect();
  engine().tweens().to(
      object(), [r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; },
      r->anchoredPosition.x - layout_.pageStep(CellSpacing), GalleryLayout::kPageSeconds);
}

void SavedImageGallery::EnlargeImage(Object& go) {
  enlargedFrom_ = go.localPosition();
  engine().tweens().moveLocal(go, {0, 0, enlargedFrom_.z}, kEnlargeSeconds);
  engine().tweens().scale(go, {kEnlargedScale, kEnlargedScale, 1}, kEnlargeSeconds);
}

void SavedImageGallery::EnsmallImage(Object& go) {
  engine().tweens().moveLocal(go, enlargedFrom_, kEnlargeSeconds);
  engine().tweens().scale(go, {1, 1, 1}, kEnlargeSeconds);
}

}  // namespace lawh
