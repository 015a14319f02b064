/*
 * Fills a paged grid with thumbnails of a folder's pictures and shows a tapped one large. At start
 * the layout is computed first, then the folder is listed and one loading routine is started for
 * each picture. listed_ and thumbnails_ run in parallel, so a picture's place in the listing finds
 * its thumbnail however late its read ends. shown_ names the enlarged picture and ties together
 * the tap, the later sharp image, Close and removePicture.
 */
#include "coloring/saved_image_gallery.h"

#include <algorithm>
#include <cstddef>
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
#include "platform/thumbnail_cache.h"

namespace lawh {

namespace {

// Takes out each "png" wherever it stands but leaves the dot, so "Lvl_3.png" becomes "Lvl_3.".
std::string withoutPng(std::string name) {
  for (auto at = name.find("png"); at != std::string::npos; at = name.find("png")) name.erase(at, 3);
  return name;
}

// One cache for every gallery, kept by the engine, so a gallery opened again reads nothing again.
ThumbnailCache& thumbnailCache(Engine& engine) {
  // The thumbnail size is fixed by the screen height when the first gallery asks for the cache.
  if (ThumbnailCache* cache = engine.service<ThumbnailCache>()) return *cache;
  return engine.provide(std::make_shared<ThumbnailCache>(
      ThumbnailCache::Worker::Thread, ThumbnailSize::forScreenHeight(engine.screenHeight())));
}

// The load limit counts a picture's own read: a thumbnail waiting behind the others is not late.
bool beingRead(const ThumbnailCache::Request& request) {
  return request.isBeingRead();
}
bool beingRead(const LocalImageRequest&) {
  return true;
}

// Waits for a read done off the frame, for at most the load limit; `inTime` false when it took longer.
template <class Request>
Routine awaitRead(Engine& engine, const Request& request, bool& inTime) {
  // A run that must replay frame for frame waits for the read here.
  if (engine.options().deterministic) request->waitUntilDone();
  // The time adds up from frame deltas, and only in frames where the read itself is under way. On
  // a timeout inTime keeps the false its caller gave it. The reference parameters stay valid
  // because the caller is suspended here with its locals alive.
  float waited = 0;
  while (!request->isDone()) {
    if (beingRead(*request)) waited += engine.time().delta;
    if (waited > SavedImageGallery::kLoadLimitSeconds) co_return;
    co_await NextFrame{};
  }
  inTime = true;
}

}  // namespace

std::filesystem::path SavedImageGallery::folder() const {
  return engine().options().dataFolder / "ScreenShots" / folderName();
}

void SavedImageGallery::start() {
  if (Button* close = closeBI.get()) close->onClick.add(*this, &SavedImageGallery::Close);
  if (Button* left = LeftBtn.get()) left->onClick.add(*this, &SavedImageGallery::Left);
  if (Button* right = RightBtn.get()) right->onClick.add(*this, &SavedImageGallery::Right);
  // The layout must be known before GetImagesInDir, which takes the grid's width, the window's
  // width and the first page from it.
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
  // The error_code form reports a missing folder as false instead of throwing, so a child who has
  // saved nothing yet gets an empty gallery.
  if (!std::filesystem::is_directory(folder(), error)) return;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), error))
    if (entry.is_regular_file(error)) files.push_back(entry.path().filename().string());
  const std::vector<std::string> pictures = orderedPictures(files);
  pictureCount_ = int(pictures.size());
  listed_ = pictures;
  // Each listed picture gets an empty slot before the loads start, because addThumbnail indexes
  // this list by listing place.
  thumbnails_.assign(pictures.size(), nullptr);
  if (RectTransform* grid = object().rect())
    grid->sizeDelta.x = layout_.gridWidth(CellSpacing, pictureCount_);
  if (Object* window = ContainerWidth.get())
    window->makeRect().sizeDelta.x = layout_.windowWidth(CellSpacing);
  // The arrows are switched on only when there are more pictures than the layout shows without
  // paging.
  if (pictureCount_ > GalleryLayout::kArrowsAbove)
    for (Button* arrow : {LeftBtn.get(), RightBtn.get()})
      if (arrow) arrow->object().setActive(true);
  showNewestPage();
  for (const std::string& name : pictures) {
    loadsStarted_.push_back(name);
    startRoutine(GetSavedImages(name));
  }
}

void SavedImageGallery::showNewestPage() {
  std::error_code error;
  std::filesystem::file_time_type newest = std::filesystem::file_time_type::min();
  std::size_t newestPlace = 0;
  for (std::size_t place = 0; place < listed_.size(); ++place) {
    const auto modified = std::filesystem::last_write_time(folder() / listed_[place], error);
    // A file whose time cannot be read is passed over, and of equal times the earliest listed
    // wins. If none can be read, place 0 stands and the grid stays on its first page.
    if (!error && modified > newest) {
      newest = modified;
      newestPlace = place;
    }
  }
  // Two rows: the pictures fill the columns one after the other.
  const int page = int(newestPlace / 2) / layout_.columns;
  // With 3 columns, place 13 is in column 13 / 2 = 6, so on page 6 / 3 = 2, and the grid starts
  // two page steps to the right.
  if (page > 0) object().makeRect().anchoredPosition.x = float(page) * layout_.pageStep(CellSpacing);
}

// The name is taken by value because the routine goes on after its caller's string may be gone. A
// picture that fails leaves its slot null, and the others load on without it.
Routine SavedImageGallery::GetSavedImages(std::string imgName) {
  const std::filesystem::path file = folder() / imgName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) co_return;
  std::shared_ptr<ThumbnailCache::Request> request = thumbnailCache(engine()).request(file);
  bool inTime = false;
  co_await awaitRead(engine(), request, inTime);
  if (!inTime) {
    engine().log().write("gallery: " + imgName + " took longer than 12 s to read; left out");
    co_return;
  }
  if (!request->texture()) {
    engine().log().write("gallery: cannot show " + imgName + ": " + request->error());
    co_return;
  }
  addThumbnail(imgName, request->texture());
}

std::ptrdiff_t SavedImageGallery::placeOf(const std::string& imgName) const {
  const auto it = std::find(listed_.begin(), listed_.end(), imgName);
  return it == listed_.end() ? -1 : it - listed_.begin();
}

void SavedImageGallery::addThumbnail(const std::string& imgName, std::shared_ptr<Texture> texture) {
  Object* thumb = engine().templates().instantiate(ImgPrefab, object().scene(), &object());
  if (!thumb) return;
  thumb->setName("Img" + withoutPng(imgName));
  thumb->setLocalScale(Vec3::one());
  if (auto* image = thumb->get<RawImage>()) image->texture = texture;
  // The handler holds its own share of the texture, so the enlarged view can show it at once
  // without asking the cache again.
  if (auto* button = thumb->get<Button>())
    button->onClick.add(*this,
                        [imgName, texture](SavedImageGallery& self) { self.showLarge(imgName, texture); });
  // In the listing's place: after the thumbnails of the pictures listed before it.
  const std::ptrdiff_t place = placeOf(imgName);
  if (place < 0) return;
  int before = 0;
  // Only thumbnails already in the grid count. If A and D of the listing A, B, C, D have arrived
  // when C does, before is 1 and C goes between them.
  for (std::ptrdiff_t i = 0; i < place; ++i) before += thumbnails_[std::size_t(i)] ? 1 : 0;
  thumb->setSiblingIndex(before);
  thumbnails_[std::size_t(place)] = thumb;
}

void SavedImageGallery::showLarge(const std::string& imgName, const std::shared_ptr<Texture>& thumbnail) {
  Object* big = BigImage.get();
  if (!big) return;
  big->setActive(true);
  if (auto* image = big->get<RawImage>()) image->texture = thumbnail;
  shown_ = imgName;
  // A read begun for the picture tapped before is stopped, so its sharp image cannot replace this
  // one. shown_ is set before the new routine starts because that routine compares its name with
  // it.
  stopRoutine("showWholePicture");
  startRoutine(showWholePicture(imgName), "showWholePicture");
}

// The enlarged view shows the picture itself, sharp, once it is read.
Routine SavedImageGallery::showWholePicture(std::string imgName) {
  std::shared_ptr<LocalImageRequest> request = LocalImageRequest::start(folder() / imgName);
  bool inTime = false;
  co_await awaitRead(engine(), request, inTime);
  if (!inTime || !request->ok()) {
    engine().log().write("gallery: " + imgName + " is shown as its thumbnail: " +
                         (inTime ? request->error() : "it took longer than 12 s to read"));
    co_return;
  }
  Object* big = BigImage.get();
  // Things may have changed during the read, so the view and the name are checked again before the
  // texture is replaced. On any earlier exit the thumbnail simply stays.
  if (!big || shown_ != imgName) co_return;
  if (auto* image = big->get<RawImage>())
    image->texture = std::make_shared<Texture>(request->image(), imgName);
}

void SavedImageGallery::Close() {
  // With shown_ empty, shownPicture() tells its users that no picture is large, and PictureActions
  // then ignores export and delete.
  shown_.clear();
  stopRoutine("showWholePicture");
  if (Object* big = BigImage.get()) big->setActive(false);
}

void SavedImageGallery::removePicture(const std::string& imgName) {
  // The enlarged view closes even if the picture is not in the listing, as this comes before the
  // place is looked up.
  if (shown_ == imgName) Close();
  const std::ptrdiff_t place = placeOf(imgName);
  if (place < 0) return;
  if (Object* thumb = thumbnails_[std::size_t(place)].get()) {
    thumb->setActive(false);
    thumb->destroy();
  }
  // Both lists lose the same place, which keeps them parallel for addThumbnail.
  listed_.erase(listed_.begin() + place);
  thumbnails_.erase(thumbnails_.begin() + place);
  orderedPictures(listed_);  // the gallery's own counts
  pictureCount_ = int(listed_.size());
  RectTransform* grid = object().rect();
  if (!grid) return;
  grid->sizeDelta.x = layout_.gridWidth(CellSpacing, pictureCount_);
  // A page left empty by the delete gives way to the one before it.
  const float step = layout_.pageStep(CellSpacing);
  // With 3 columns a page holds 6 pictures. If 12 remain while the grid stands at page 2, then 2 *
  // 3 * 2 >= 12 moves it back one step, and 6 >= 12 fails at page 1, which ends the loop. Adding
  // 0.5 rounds to the nearest page, and the first test keeps the grid from going before page 0.
  while (grid->anchoredPosition.x >= step &&
         int(grid->anchoredPosition.x / step + 0.5f) * layout_.columns * 2 >= pictureCount_)
    grid->anchoredPosition.x -= step;
}

// A grid without a rect counts as standing on its first page.
float SavedImageGallery::gridX() const {
  const RectTransform* r = object().rect();
  return r ? r->anchoredPosition.x : 0;
}

// Adds a page step to the grid's x, which slides it right and brings in pictures later in the
// listing, the same direction showNewestPage uses.
void SavedImageGallery::Left() {
  if (!layout_.canPageLeft(gridX(), CellSpacing, pictureCount_)) return;
  RectTransform* r = &object().makeRect();
  engine().tweens().to(
      object(), [r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; },
      r->anchoredPosition.x + layout_.pageStep(CellSpacing), GalleryLayout::kPageSeconds);
}

// The reverse of Left: one page step less, back towards the start of the listing.
void SavedImageGallery::Right() {
  if (!layout_.canPageRight(gridX(), CellSpacing)) return;
  RectTransform* r = &object().makeRect();
  engine().tweens().to(
      object(), [r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; },
      r->anchoredPosition.x - layout_.pageStep(CellSpacing), GalleryLayout::kPageSeconds);
}

// One starting position is kept for all objects, so EnsmallImage must be given the object last
// enlarged here. The depth is kept while x and y go to the parent's origin.
void SavedImageGallery::EnlargeImage(Object& go) {
  enlargedFrom_ = go.localPosition();
  engine().tweens().moveLocal(go, {0, 0, enlargedFrom_.z}, kEnlargeSeconds);
  engine().tweens().scale(go, {kEnlargedScale, kEnlargedScale, 1}, kEnlargeSeconds);
}

// The scale returns to 1 whatever it was before enlarging.
void SavedImageGallery::EnsmallImage(Object& go) {
  engine().tweens().moveLocal(go, enlargedFrom_, kEnlargeSeconds);
  engine().tweens().scale(go, {1, 1, 1}, kEnlargeSeconds);
}

}  // namespace lawh
