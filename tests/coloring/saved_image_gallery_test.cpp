/*
 * Runs the galleries of saved pictures in a headless engine over real PNG files, and checks on its
 * own the layout arithmetic they page with. A test saves its files first, then calls open(), which
 * builds the canvas, grid, enlarged view and arrows and steps the run so that the gallery lists
 * its folder. From there the tests tap thumbnails, delete pictures or let time pass, and read the
 * result from the scene's objects and the log. SteppedGallery puts in a thumbnail cache whose
 * reads happen when the test asks for them, so their order and delay can be chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "coloring/gallery_layout.h"
#include "coloring/my_letter_images.h"
#include "coloring/my_paints_images.h"
#include "engine/controls/button.h"
#include "engine/controls/grid_layout.h"
#include "engine/controls/raw_image.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "platform/png_io.h"
#include "platform/thumbnail_cache.h"

namespace lawh {
namespace {

// Holds one headless run with an empty scene and, once open() has run, pointers to the objects
// handed to the gallery. Until then the pointers are null, so a test that builds its own canvas
// must not use them or bigWidth().
struct Gallery {
  explicit Gallery(HeadlessOptions options = {}) : run(std::move(options)) {
    // The gallery finds this template by the name in ImgPrefab. Both parts have to sit on the root
    // object, where the tests read the texture and invoke the tap.
    run.engine().templates().add("Thumb", [](Scene& scene, Object* parent) -> Object& {
      Object& o = parent ? parent->addChild("Thumb") : scene.create("Thumb");
      o.makeRect();
      o.add<RawImage>();
      o.add<Button>();
      return o;
    });
    run.engine().registerScene("Gallery", [](Scene&) {});
    run.start("Gallery");
  }

  void save(const std::string& folder, const std::string& name, int width = 4, int height = 3) {
    std::filesystem::create_directories(run.dataFolder() / "ScreenShots" / folder);
    // ASSERT_TRUE leaves the function it stands in with a plain return, so save must stay void.
    ASSERT_TRUE(writePng(Image(width, height, 3), file(folder, name)).ok());
  }
  std::filesystem::path file(const std::string& folder, const std::string& name) const {
    return run.dataFolder() / "ScreenShots" / folder / name;
  }
  // Letter levels 1..n, each saved a second after the one before, an hour ago; returns when level 0 would be.
  std::filesystem::file_time_type saveLevelsOldestFirst(int n) {
    // Starting an hour back keeps the stamps in the past, even the one GalleryNewest sets 30
    // minutes after start. The one-second gaps make level n the newest, however quickly the files
    // were written.
    const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (int level = 1; level <= n; ++level) {
      const std::string name = "Lvl_" + std::to_string(level) + ".png";
      save("Letters", name);
      std::filesystem::last_write_time(file("Letters", name), start + std::chrono::seconds(level));
    }
    return start;
  }
  int bigWidth() const { return big->get<RawImage>()->texture->width(); }

  // Adds the gallery last and fills in its fields before the first step lets it start. The
  // pictures a test wants listed must be on disk by then.
  template <class T>
  T& open() {
    Object& canvas = run.engine().activeScene().create("Canvas");
    canvas.add<Canvas>();
    Object& grid = canvas.addChild("Grid");
    grid.makeRect();
    // The tests pass this same 10 to pageStep(); if one changes without the other, the expected x
    // positions no longer match.
    grid.add<GridLayout>().spacing = {10, 10};
    big = &canvas.addChild("BigImage");
    big->add<RawImage>();
    // The enlarged view and both arrows begin hidden, so finding them active proves that the
    // gallery showed them.
    big->setActive(false);
    left = &canvas.addChild("LeftBtn").add<Button>();
    right = &canvas.addChild("RightBtn").add<Button>();
    left->object().setActive(false);
    right->object().setActive(false);
    T& gallery = grid.add<T>();
    gallery.ImgPrefab = "Thumb";
    gallery.BigImage = big;
    gallery.LeftBtn = left;
    gallery.RightBtn = right;
    // With the default options the thumbnails are in the grid after these two frames, and tests
    // read them straight away. In a SteppedGallery just the pictures already read are there.
    run.step(2);
    return gallery;
  }

  // Keeps the order of the grid's children, so comparing the whole list checks places as well as
  // names.
  std::vector<std::string> thumbnails(const SavedImageGallery& g) const {
    std::vector<std::string> names;
    for (auto& child : g.object().children()) names.push_back(child->name());
    return names;
  }

  HeadlessRunner run;
  Object* big = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
};

TEST(MyLetterImages, LoadsLevelsInNumericOrder) {
  Gallery g;
  // Saved out of order, with numbers that tell the two ways of sorting apart: as text, Lvl_10.png
  // would come before Lvl_2.png.
  for (int level : {10, 2, 1}) g.save("Letters", "Lvl_" + std::to_string(level) + ".png");
  auto& gallery = g.open<MyLetterImages>();
  EXPECT_EQ(gallery.loadsStarted(), (std::vector<std::string>{"Lvl_1.png", "Lvl_2.png", "Lvl_10.png"}));
  EXPECT_EQ(gallery.SortedImages, (std::vector<int>{1, 2, 10}));
  // A thumbnail's name is "Img" and the file name without its "png". The dot stays, so find() has
  // to ask for "ImgLvl_1." with the dot.
  EXPECT_EQ(g.thumbnails(gallery), (std::vector<std::string>{"ImgLvl_1.", "ImgLvl_2.", "ImgLvl_10."}));
}

// Builds its own canvas because open() steps the run itself, and IsMyNumbersScene has to be set
// before that. The file in Letters shows that the flag switches folders rather than adding one.
TEST(MyLetterImages, TheNumbersGalleryReadsItsOwnFolder) {
  Gallery g;
  g.save("Letters", "Lvl_1.png");
  g.save("Numbers", "Lvl_7.png");
  Object& canvas = g.run.engine().activeScene().create("Canvas");
  canvas.add<Canvas>();
  Object& grid = canvas.addChild("Grid");
  auto& gallery = grid.add<MyLetterImages>();
  gallery.IsMyNumbersScene = true;
  gallery.ImgPrefab = "Thumb";
  g.run.step(2);
  EXPECT_EQ(gallery.loadsStarted(), std::vector<std::string>{"Lvl_7.png"});
}

TEST(MyLetterImages, FilesNotNamedAsSavedLevelsAreLeftOutWithALogLine) {
  Gallery g;
  g.save("Letters", "Lvl_3.png");
  // save() writes PNG data whatever the name says, so Lvl_4.jpg can be turned down for its name
  // alone. The others have no prefix, no number, a letter before the number, or a minus sign.
  for (const char* name : {"notes.png", "Lvl_.png", "Lvl_4.jpg", "Lvl_x5.png", "Lvl_-2.png"})
    g.save("Letters", name);
  auto& gallery = g.open<MyLetterImages>();
  EXPECT_EQ(gallery.loadsStarted(), std::vector<std::string>{"Lvl_3.png"});
  EXPECT_TRUE(g.run.engine().log().contains("notes.png"));
  EXPECT_TRUE(g.run.engine().log().contains("Lvl_x5.png"));
}

TEST(MyLetterImages, AFileThatIsNotAPictureIsSkipped) {
  Gallery g;
  g.save("Letters", "Lvl_1.png");
  // A proper level name gets this file past the check on names, so it fails when its contents are
  // decoded. It is written by hand because save() would make a valid PNG.
  std::filesystem::path broken = g.run.dataFolder() / "ScreenShots" / "Letters" / "Lvl_2.png";
  std::FILE* f = std::fopen(broken.c_str(), "w");
  std::fputs("not a png", f);
  std::fclose(f);
  auto& gallery = g.open<MyLetterImages>();
  EXPECT_EQ(g.thumbnails(gallery), std::vector<std::string>{"ImgLvl_1."});
  EXPECT_TRUE(g.run.engine().log().contains("Lvl_2.png"));
}

struct ArrowCase {
  int pictures;
  bool arrowsShown;
};

// Nine and eight pictures stand on either side of the limit, so moving it by one in either
// direction breaks a case.
class GalleryArrows : public testing::TestWithParam<ArrowCase> {};

TEST_P(GalleryArrows, MoreThanEightPicturesShowBothArrows) {
  Gallery g;
  for (int i = 1; i <= GetParam().pictures; ++i) g.save("Paints", "Lvl_" + std::to_string(i) + ".png");
  auto& gallery = g.open<MyPaintsImages>();
  EXPECT_EQ(gallery.ImagesCount, GetParam().pictures);
  EXPECT_EQ(g.left->object().activeSelf(), GetParam().arrowsShown);
  EXPECT_EQ(g.right->object().activeSelf(), GetParam().arrowsShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, GalleryArrows, testing::Values(ArrowCase{9, true}, ArrowCase{8, false}));

TEST(MyPaintsImages, TappingAThumbnailWhileEnlargedReplacesThePicture) {
  Gallery g;
  // The widths 4 and 6 are what tells the pictures apart, since bigWidth() looks at the texture in
  // the enlarged view.
  g.save("Paints", "Lvl_1.png", 4);
  g.save("Paints", "Lvl_2.png", 6);
  auto& gallery = g.open<MyPaintsImages>();
  ASSERT_EQ(g.thumbnails(gallery).size(), 2u);
  Object* first = gallery.object().find("ImgLvl_1.");
  Object* second = gallery.object().find("ImgLvl_2.");
  first->get<Button>()->onClick.invoke();
  g.run.step();
  ASSERT_TRUE(g.big->activeSelf());
  EXPECT_EQ(g.bigWidth(), 4);
  EXPECT_EQ(gallery.shownPicture(), "Lvl_1.png");
  // There is no Close() between the taps: the second one has to swap the texture while the view is
  // still open.
  second->get<Button>()->onClick.invoke();
  g.run.step();
  EXPECT_EQ(g.bigWidth(), 6);
  EXPECT_EQ(gallery.shownPicture(), "Lvl_2.png");
  gallery.Close();
  EXPECT_FALSE(g.big->activeSelf());
  EXPECT_EQ(gallery.shownPicture(), "");
}

TEST(MyLetterImages, ThumbnailsAreShrunkButTheEnlargedViewShowsTheWholePicture) {
  Gallery g;
  g.save("Letters", "Lvl_1.png", 1306, 1080);
  auto& gallery = g.open<MyLetterImages>();
  Object* thumb = gallery.object().find("ImgLvl_1.");
  ASSERT_TRUE(thumb);
  // 363 is the width that goes with a height of 300: 1306 * 300 / 1080 = 362.8, rounded up.
  EXPECT_EQ(thumb->get<RawImage>()->texture->width(), 363);
  thumb->get<Button>()->onClick.invoke();
  g.run.step();
  // The full width can't come from the thumbnail's texture, which has 363 columns left, so the
  // enlarged view needs the picture as saved.
  EXPECT_EQ(g.bigWidth(), 1306);
}

// The reads done off the frame, stepped by the test: nothing waits for them in the frame.
struct SteppedGallery : Gallery {
  // Static because it makes the argument for the base's constructor, before the members of
  // SteppedGallery exist.
  static HeadlessOptions options() {
    HeadlessOptions o;
    o.waitForWorkOffTheFrame = false;
    return o;
  }
  // The base has started just the empty scene at this point, so the manual cache is in place
  // before open() adds a gallery that needs it.
  SteppedGallery() : Gallery(options()) {
    cache = &run.engine().provide(std::make_shared<ThumbnailCache>(ThumbnailCache::Worker::Manual));
  }
  ThumbnailCache* cache = nullptr;
};

TEST(MyLetterImages, ThumbnailsTakeTheirListedPlaceWhateverOrderTheirReadsEndIn) {
  SteppedGallery g;
  for (int level : {10, 2, 1}) g.save("Letters", "Lvl_" + std::to_string(level) + ".png");
  g.cache->request(g.file("Letters", "Lvl_10.png"));  // read before: it is shown first
  // Has to come before open(): drained afterwards, the queue would hold levels 1 and 2 too, and
  // they would not arrive one at a time.
  g.cache->drain();
  auto& gallery = g.open<MyLetterImages>();
  EXPECT_EQ(g.thumbnails(gallery), std::vector<std::string>{"ImgLvl_10."});
  ASSERT_TRUE(g.cache->runNext());  // level 1
  g.run.step();
  EXPECT_EQ(g.thumbnails(gallery), (std::vector<std::string>{"ImgLvl_1.", "ImgLvl_10."}));
  ASSERT_TRUE(g.cache->runNext());  // level 2
  g.run.step();
  EXPECT_EQ(g.thumbnails(gallery), (std::vector<std::string>{"ImgLvl_1.", "ImgLvl_2.", "ImgLvl_10."}));
}

TEST(MyLetterImages, APictureNotReadWithinTwelveSecondsOfItsTurnIsLeftOut) {
  SteppedGallery g;
  g.save("Letters", "Lvl_1.png");
  g.save("Letters", "Lvl_2.png");
  auto& gallery = g.open<MyLetterImages>();
  // 11.9 s and then 12.1 s in all close in on the limit from both sides.
  g.run.stepSeconds(11.9f);
  EXPECT_FALSE(g.run.engine().log().contains("longer than 12 s"));
  g.run.stepSeconds(0.2f);
  EXPECT_TRUE(g.run.engine().log().contains("Lvl_1.png took longer than 12 s"));
  // Level 2 waited its turn behind level 1 all that time: that is not its own delay.
  EXPECT_FALSE(g.run.engine().log().contains("Lvl_2.png took longer"));
  // This ends the read of level 1 as well, but its turn is over, so the late picture stays out
  // while level 2 takes its place.
  g.cache->drain();
  g.run.step();
  EXPECT_EQ(g.thumbnails(gallery), std::vector<std::string>{"ImgLvl_2."});
}

TEST(MyLetterImages, DeletingTheOnlyPictureOfAPageShowsThePageBefore) {
  Gallery g;
  // Level 9 is saved with the latest time, and the grid opens at the newest picture, so the
  // gallery starts on the second page without being paged there.
  g.saveLevelsOldestFirst(9);
  auto& gallery = g.open<MyLetterImages>();
  const float page = GalleryLayout::forTracings(1920, 1080).pageStep(10);
  ASSERT_NEAR(gallery.object().rect()->anchoredPosition.x, page, 0.01f);  // level 9 alone on page 2
  // The test takes the file away itself and then tells the gallery. The eight pictures left fill
  // the first page exactly, so the grid has to move back to x 0.
  std::filesystem::remove(g.file("Letters", "Lvl_9.png"));
  gallery.removePicture("Lvl_9.png");
  EXPECT_NEAR(gallery.object().rect()->anchoredPosition.x, 0, 0.01f);
}

struct NewestCase {
  int newestLevel;  // of levels 1..20; four columns of two a page
  int page;
};

class GalleryNewest : public testing::TestWithParam<NewestCase> {};

// With eight pictures to a page the expected page is (level - 1) / 8, rounded down: level 8 gives
// 0, level 9 gives 1, and level 18 gives 17 / 8 = 2. The new time, 30 minutes after start, beats
// the 20 seconds over which the others are spread.
TEST_P(GalleryNewest, TheGridOpensAtThePageOfTheNewestPicture) {
  Gallery g;
  const auto start = g.saveLevelsOldestFirst(20);
  std::filesystem::last_write_time(
      g.file("Letters", "Lvl_" + std::to_string(GetParam().newestLevel) + ".png"),
      start + std::chrono::minutes(30));
  auto& gallery = g.open<MyLetterImages>();
  const GalleryLayout layout = GalleryLayout::forTracings(1920, 1080);
  EXPECT_NEAR(gallery.object().rect()->anchoredPosition.x, float(GetParam().page) * layout.pageStep(10),
              0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, GalleryNewest,
                         testing::Values(NewestCase{3, 0}, NewestCase{8, 0}, NewestCase{9, 1},
                                         NewestCase{18, 2}));

TEST(MyLetterImages, ADeletedPictureLeavesTheGridAndTheCounts) {
  Gallery g;
  for (int level = 1; level <= 10; ++level) g.save("Letters", "Lvl_" + std::to_string(level) + ".png");
  auto& gallery = g.open<MyLetterImages>();
  const float widthBefore = gallery.object().rect()->sizeDelta.x;
  // Enlarges the picture that is about to go, so the check on the big view shows that removing it
  // also closes it.
  gallery.object().find("ImgLvl_4.")->get<Button>()->onClick.invoke();
  std::filesystem::remove(g.file("Letters", "Lvl_4.png"));
  gallery.removePicture("Lvl_4.png");
  g.run.step();
  EXPECT_FALSE(g.big->activeSelf());
  EXPECT_EQ(gallery.pictureCount(), 9);
  EXPECT_EQ(gallery.SortedImages, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10}));
  const std::vector<std::string> shown = g.thumbnails(gallery);
  EXPECT_EQ(shown.size(), 9u);
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "ImgLvl_4."), shown.end());
  EXPECT_LT(gallery.object().rect()->sizeDelta.x, widthBefore);  // 9 pictures: one column fewer
}

// save() is never called, so the fixture has not made the Paints folder; the gallery must take
// that as no pictures.
TEST(MyPaintsImages, AMissingFolderShowsNothing) {
  Gallery g;
  auto& gallery = g.open<MyPaintsImages>();
  EXPECT_TRUE(g.thumbnails(gallery).empty());
  EXPECT_EQ(gallery.pictureCount(), 0);
}

// Cells are 140 high and as wide as the picture's shape asks: 1306 by 1080 gives 169.3, and 1920
// by 864 gives 311.1.
TEST(GalleryLayout, CellsTakeTheSavedPicturesAspectRatio) {
  GalleryLayout tracing = GalleryLayout::forTracings(1920, 1080);
  EXPECT_NEAR(tracing.cellWidth, 1306.0f * 140 / 1080, 0.1f);
  EXPECT_FLOAT_EQ(tracing.enlargedFactor, 2.95f);
  GalleryLayout painting = GalleryLayout::forPaintings(1920, 1080);
  EXPECT_NEAR(painting.cellWidth, 1920.0f * 140 / 864, 0.01f);
  EXPECT_FLOAT_EQ(painting.enlargedFactor, 2.75f);
}

struct PagingCase {
  bool paintings;
  int pictures;
  float x;
  bool left, right;
};

class GalleryPaging : public testing::TestWithParam<PagingCase> {};

// With columns 100 apart, 20 pictures make cN/2 = 1000. Letters page left while x + 100 <= 800, so
// 700 passes and 701 does not; paintings have one column more, so their edge is 800. Four letters
// give 200 - 200 = 0, and left is off from the start.
TEST_P(GalleryPaging, ArrowsStopAtTheEnds) {
  const PagingCase c = GetParam();
  GalleryLayout l =
      c.paintings ? GalleryLayout::forPaintings(1920, 1080) : GalleryLayout::forTracings(1920, 1080);
  l.cellWidth = 90;  // c = 100 with a spacing of 10
  EXPECT_EQ(l.canPageLeft(c.x, 10, c.pictures), c.left);
  EXPECT_EQ(l.canPageRight(c.x, 10), c.right);
}

// Letters: left stops once x + c > cN/2 - 2c; paintings once x + c > cN/2 - c; right once x - c < -10.
INSTANTIATE_TEST_SUITE_P(
    Cases, GalleryPaging,
    testing::Values(PagingCase{false, 20, 0, true, false}, PagingCase{false, 20, 700, true, true},
                    PagingCase{false, 20, 701, false, true}, PagingCase{true, 20, 800, true, true},
                    PagingCase{true, 20, 801, false, true}, PagingCase{false, 4, 0, false, false}));

// A column takes 90 + 10 = 100. Letters step four columns and paintings three, and each window is
// 5 narrower than its step: 395 and 295. Nine letters get a grid four columns wide, nine paintings
// one of five.
TEST(GalleryLayout, GridAndWindowWidths) {
  GalleryLayout tracing = GalleryLayout::forTracings(1920, 1080);
  tracing.cellWidth = 90;
  EXPECT_FLOAT_EQ(tracing.gridWidth(10, 9), 400);
  EXPECT_FLOAT_EQ(tracing.windowWidth(10), 395);
  EXPECT_FLOAT_EQ(tracing.pageStep(10), 400);
  GalleryLayout painting = GalleryLayout::forPaintings(1920, 1080);
  painting.cellWidth = 90;
  EXPECT_FLOAT_EQ(painting.gridWidth(10, 9), 500);
  EXPECT_FLOAT_EQ(painting.windowWidth(10), 295);
  EXPECT_FLOAT_EQ(painting.pageStep(10), 300);
}

}  // namespace
}  // namespace lawh
