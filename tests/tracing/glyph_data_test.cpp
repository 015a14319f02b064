/*
 * Checks the glyph files used for tracing against a table of levels and against the rendered
 * picture of each glyph, then checks cropping, densifying and parsing on small inputs. For each
 * table row the fixture loads the glyph, renders it and densifies its strokes, and the
 * parameterised tests compare the result with the row's answer list or with the picture cut into
 * numbered blobs of ink. Strokes, dots and ticks are in world units while the picture is in
 * pixels, so Ink converts wherever the two meet. The blobs touched by dense stroke points count as
 * the glyph's body, and both the coverage test and the dot test build on that set.
 */
#include "tracing/glyph_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace lawh {
namespace {

// What the activity controller expects of each level: the glyph text it shows and the answer list
// (a stroke's start tick, or -1 for a dot).
struct Level {
  GlyphKind kind;
  int level;
  std::string text;
  // Ticks count from 1, and a stroke that starts on tick n ends on tick n + 1. {1, 3, 4} therefore
  // means strokes 1-2, 3-4 and 4-5: the last two share tick 4, and the glyph needs five ticks.
  std::vector<int> answer;
};

// How far (world units) any ink of a glyph's body may lie from the nearest dense stroke point.
constexpr float kCoverage = 1.4f;

// Stroke entries must stand in the order of the strokes in the glyph file, because the tests pair
// the s-th entry that is not -1 with the s-th stroke.
std::vector<Level> allLevels() {
  std::vector<Level> levels = {
      {GlyphKind::Letter, 1, "أ", {1, 3, 4}},
      {GlyphKind::Letter, 2, "ب", {1, -1}},
      {GlyphKind::Letter, 3, "ت", {1, -1, -1}},
      {GlyphKind::Letter, 4, "ث", {1, -1, -1, -1}},
      {GlyphKind::Letter, 5, "ج", {1, 2, -1}},
      {GlyphKind::Letter, 6, "ح", {1, 2}},
      {GlyphKind::Letter, 7, "خ", {1, 2, -1}},
      {GlyphKind::Letter, 8, "د", {1}},
      {GlyphKind::Letter, 9, "ذ", {1, -1}},
      {GlyphKind::Letter, 10, "ر", {1}},
      {GlyphKind::Letter, 11, "ز", {1, -1}},
      {GlyphKind::Letter, 12, "س", {1, 2, 3}},
      {GlyphKind::Letter, 13, "ش", {1, 2, 3, -1, -1, -1}},
      {GlyphKind::Letter, 14, "ص", {1, 2}},
      {GlyphKind::Letter, 15, "ض", {1, 2, -1}},
      {GlyphKind::Letter, 16, "ط", {1, 3}},
      {GlyphKind::Letter, 17, "ظ", {1, 3, -1}},
      {GlyphKind::Letter, 18, "ع", {1, 2}},
      {GlyphKind::Letter, 19, "غ", {1, 2, -1}},
      {GlyphKind::Letter, 20, "ف", {1, -1}},
      {GlyphKind::Letter, 21, "ق", {1, -1, -1}},
      {GlyphKind::Letter, 22, "ك", {1, 3}},
      {GlyphKind::Letter, 23, "ل", {1}},
      {GlyphKind::Letter, 24, "م", {1}},
      {GlyphKind::Letter, 25, "ن", {1, -1}},
      {GlyphKind::Letter, 26, "هـ", {1}},
      {GlyphKind::Letter, 27, "و", {1}},
      {GlyphKind::Letter, 28, "ي", {1, -1, -1}},
      {GlyphKind::Number, 1, "١", {1}},
      {GlyphKind::Number, 2, "٢", {1, 3}},
      {GlyphKind::Number, 3, "٣", {1, 2, 3}},
      {GlyphKind::Number, 4, "٤", {1, 2}},
      {GlyphKind::Number, 5, "٥", {1}},
      {GlyphKind::Number, 6, "٦", {1}},
      {GlyphKind::Number, 7, "٧", {1, 2}},
      {GlyphKind::Number, 8, "٨", {1, 2}},
      {GlyphKind::Number, 9, "٩", {1}},
      {GlyphKind::Number, 10, "١٠", {1, 3}},
  };
  return levels;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Level.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Level& level, std::ostream* out) {
  *out << glyphFile("", level.kind, level.level).stem().string();
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// the file stem has to differ for each pair of kind and level.
std::string levelName(const ::testing::TestParamInfo<Level>& info) {
  return glyphFile("", info.param.kind, info.param.level).stem().string();
}

constexpr float kInsideMargin = 0.2f;   // world units every dense point keeps from the outline
// Without this limit neighbouring points would count as folds, since they lie close together
// simply because they follow one another.
constexpr float kFoldArc = 2.5f;        // points this far apart along a stroke...
constexpr float kFoldGap = 1.6f;        // ...must be this far apart in the plane (about a stroke's width)
constexpr float kMarkerSpacing = 1.2f;  // between the markers of different ticks and dots
constexpr int kDragWindow = 6;          // points a drag may move on from the progress

float distance(GlyphPoint a, GlyphPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The nearest-point search of the tracing engine: the first of equally near points wins.
std::size_t nearestIndex(const std::vector<GlyphPoint>& points, std::size_t from, std::size_t to,
                         GlyphPoint target) {
  // Both ends are included, so callers pass the last index and not the size. `from` is returned
  // unchecked when the range holds one point, so it must be a valid index.
  std::size_t best = from;
  for (std::size_t i = from + 1; i <= to; ++i)
    if (distance(points[i], target) < distance(points[best], target)) best = i;
  return best;
}

// The glyph's picture as ink (alpha at least half), with its 4-connected blobs numbered.
class Ink {
 public:
  explicit Ink(const Image& picture) : width_(picture.width), height_(picture.height), blob_(size(), -1) {
    // Pixels are appended row by row, which is what makes y * width_ + x the right index
    // everywhere else in the class.
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) ink_.push_back(picture.at(x, y)[3] >= 128);
    // Needs the complete ink_, because fill looks at neighbours in all directions. The first
    // unnumbered ink pixel of a blob starts it and fill numbers the rest, so ids run from 0 to
    // blobs_ - 1 without gaps.
    for (int i = 0; i < size(); ++i)
      if (ink_[i] && blob_[i] < 0) fill(i, blobs_++);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  int blobs() const { return blobs_; }
  // Positions outside the picture are not ink, so fill and discInside can probe past the border
  // without a check of their own. The bounds must be tested before ink_ is indexed.
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && ink_[y * width_ + x];
  }
  // -1 stands both for a blank pixel and for a position outside the picture.
  int blobAt(int x, int y) const { return at(x, y) ? blob_[y * width_ + x] : -1; }
  int blobAt(GlyphPoint world) const {
    const GlyphPoint p = worldToPicture(world, width_, height_);
    // Floor, not a plain cast, because a cast rounds towards zero: x = -0.3 would land in column 0
    // instead of outside the picture.
    return blobAt(int(std::floor(p.x)), int(std::floor(p.y)));
  }
  // Half a pixel is added to get the centre of the pixel rather than its corner.
  GlyphPoint worldOf(int x, int y) const { return pictureToWorld(x + 0.5f, y + 0.5f, width_, height_); }

  // Whether every pixel whose centre lies within `radius` (world units) of the point is ink.
  bool discInside(GlyphPoint world, float radius) const {
    const GlyphPoint c = worldToPicture(world, width_, height_);
    const float r = radius * kGlyphPixelsPerUnit;
    // Walks the square around the disc and tests only the pixels whose centres are in it. A disc
    // that reaches past the picture's edge fails, and one too small to hold a pixel centre passes.
    for (int y = int(std::floor(c.y - r)); y <= int(std::ceil(c.y + r)); ++y)
      for (int x = int(std::floor(c.x - r)); x <= int(std::ceil(c.x + r)); ++x)
        if (std::hypot(x + 0.5f - c.x, y + 0.5f - c.y) <= r && !at(x, y)) return false;
    return true;
  }

 private:
  int size() const { return width_ * height_; }
  void fill(int start, int id) {
    // An explicit list instead of recursion keeps a large blob from using up the call stack.
    std::vector<int> todo{start};
    blob_[start] = id;
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      const int x = i % width_, y = i / width_;
      // Diagonal neighbours are left out, so two areas of ink that touch only at a corner get
      // different numbers.
      const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (const auto& n : next)
        if (at(n[0], n[1]) && blob_[n[1] * width_ + n[0]] < 0) {
          // Numbered when pushed, not when popped, so that no pixel enters the list twice.
          blob_[n[1] * width_ + n[0]] = id;
          todo.push_back(n[1] * width_ + n[0]);
        }
    }
  }

  // Must stay declared before blob_: members are initialised in declaration order, and the
  // constructor sizes blob_ through size(), which reads both.
  int width_, height_;
  std::vector<bool> ink_;
  std::vector<int> blob_;
  int blobs_ = 0;
};

// GoogleTest builds a new fixture for each test and row, so the glyph is loaded and rendered
// afresh and nothing carries over between tests.
class EveryGlyph : public ::testing::TestWithParam<Level> {
 protected:
  void SetUp() override {
    glyph_ =
        loadGlyph(glyphFile(std::string(LAWH_SOURCE_DIR) + "/assets/glyphs", level().kind, level().level));
    picture_ = renderGlyphPicture(glyph_);
    // dense_[s] belongs to glyph_.strokes[s]; the checkpoint test indexes both with the same s.
    for (const auto& stroke : glyph_.strokes) dense_.push_back(densify(stroke.points));
  }
  const Level& level() const { return GetParam(); }
  std::vector<int> strokeEntries() const {
    std::vector<int> entries;
    for (int entry : level().answer)
      if (entry != -1) entries.push_back(entry);
    return entries;
  }
  // The blobs of ink that some stroke runs over: the glyph's body, as against its dots.
  std::set<int> bodyBlobs(const Ink& ink) const {
    // A stroke point off the ink puts -1 into the set. Blank pixels then count as body in the
    // coverage test, so a stroke that strays off the ink can fail there as well.
    std::set<int> blobs;
    for (const auto& points : dense_)
      for (GlyphPoint p : points) blobs.insert(ink.blobAt(p));
    return blobs;
  }

  Glyph glyph_;
  Image picture_;
  std::vector<std::vector<GlyphPoint>> dense_;
};

// The file is found through the row's kind and level, while these values come from its contents,
// so a file holding another level's glyph is caught here.
TEST_P(EveryGlyph, IsTheLevelsGlyphWithTheTextTheLevelShows) {
  EXPECT_EQ(glyph_.kind, level().kind);
  EXPECT_EQ(glyph_.level, level().level);
  EXPECT_EQ(glyph_.text, level().text);
}

TEST_P(EveryGlyph, HasAStrokeForEveryStartTickAndADotForEveryDotEntry) {
  EXPECT_EQ(glyph_.strokes.size(), strokeEntries().size());
  EXPECT_EQ(glyph_.dots.size(), std::size_t(std::count(level().answer.begin(), level().answer.end(), -1)));
}

TEST_P(EveryGlyph, StartsAndEndsEachStrokeOnTheTicksOfItsEntry) {
  const std::vector<int> entries = strokeEntries();
  // Stops here on a mismatch, because the loop indexes the strokes by entry.
  ASSERT_EQ(glyph_.strokes.size(), entries.size());
  std::set<int> used;
  for (std::size_t s = 0; s < entries.size(); ++s) {
    SCOPED_TRACE("stroke " + std::to_string(s + 1));
    const int start = entries[s];
    // Guards the two reads below: the end tick of an entry is ticks[start], which exists only if
    // there are start + 1 ticks.
    ASSERT_LE(std::size_t(start) + 1, glyph_.ticks.size());
    EXPECT_LT(distance(glyph_.strokes[s].points.front(), glyph_.ticks[start - 1]), 1e-3f);
    EXPECT_LT(distance(glyph_.strokes[s].points.back(), glyph_.ticks[start]), 1e-3f);
    // The set counts a shared tick once: entries {1, 2} use ticks 1, 2, 3, while {1, 3} use 1, 2,
    // 3, 4.
    used.insert({start, start + 1});
  }
  EXPECT_EQ(used.size(), glyph_.ticks.size()) << "every tick place belongs to a stroke";
}

// Only the dense points are tested, not the lines between them, so the check relies on densify
// leaving short gaps.
TEST_P(EveryGlyph, KeepsEveryDenseStrokePointInsideTheGlyph) {
  const Ink ink(picture_);
  for (std::size_t s = 0; s < dense_.size(); ++s)
    for (std::size_t i = 0; i < dense_[s].size(); ++i)
      EXPECT_TRUE(ink.discInside(dense_[s][i], kInsideMargin))
          << "stroke " << s + 1 << " point " << i + 1 << " at (" << dense_[s][i].x << ", " << dense_[s][i].y
          << ")";
}

TEST_P(EveryGlyph, LeavesNoPartOfTheGlyphsBodyUntraced) {
  const Ink ink(picture_);
  const std::set<int> body = bodyBlobs(ink);
  // Only the worst pixel is kept, so a glyph with a large untraced area gives one message instead
  // of one for each pixel.
  float worst = 0;
  GlyphPoint worstAt;
  for (int y = 0; y < ink.height(); ++y)
    for (int x = 0; x < ink.width(); ++x) {
      // Skips blank pixels and the ink of dots, which no stroke is meant to cover.
      if (!body.count(ink.blobAt(x, y))) continue;
      float nearest = 1e9f;
      for (const auto& points : dense_)
        for (GlyphPoint p : points) nearest = std::min(nearest, distance(p, ink.worldOf(x, y)));
      if (nearest > worst) worst = nearest, worstAt = ink.worldOf(x, y);
    }
  EXPECT_LE(worst, kCoverage) << "ink at (" << worstAt.x << ", " << worstAt.y << ") is far from every stroke";
}

TEST_P(EveryGlyph, PutsEveryDotOnABlobOfInkThatNoStrokeCrosses) {
  const Ink ink(picture_);
  const std::set<int> body = bodyBlobs(ink);
  std::set<int> dotBlobs;
  for (std::size_t d = 0; d < glyph_.dots.size(); ++d) {
    const int blob = ink.blobAt(glyph_.dots[d]);
    EXPECT_GE(blob, 0) << "dot " << d + 1 << " is off the ink";
    EXPECT_FALSE(body.count(blob)) << "dot " << d + 1 << " lies on a stroke's ink";
    EXPECT_TRUE(ink.discInside(glyph_.dots[d], kInsideMargin))
        << "dot " << d + 1 << " is near the dot's edge";
    dotBlobs.insert(blob);
  }
  // Dots on the same blob collapse into one entry of the set, which makes it smaller than the list
  // of dots.
  EXPECT_EQ(dotBlobs.size(), glyph_.dots.size()) << "two dots share one blob";
  // The sum is right only if body and dot blobs are disjoint, which the loop above checks. With
  // one body blob and two dots the picture must hold exactly three blobs; a fourth would be ink
  // that nothing accounts for.
  EXPECT_EQ(body.size() + dotBlobs.size(), std::size_t(ink.blobs()))
      << "a blob of ink is neither stroke nor dot";
}

TEST_P(EveryGlyph, KeepsTheMarkersOfDifferentTicksAndDotsApart) {
  std::vector<GlyphPoint> markers = glyph_.ticks;
  // Dots follow the ticks in the numbering of the messages: with three ticks, marker 4 is the
  // first dot.
  markers.insert(markers.end(), glyph_.dots.begin(), glyph_.dots.end());
  for (std::size_t a = 0; a < markers.size(); ++a)
    for (std::size_t b = a + 1; b < markers.size(); ++b)
      EXPECT_GE(distance(markers[a], markers[b]), kMarkerSpacing) << "markers " << a + 1 << " and " << b + 1;
}

// A drag follows the nearest point of the stroke, so a stroke may come back near its earlier part
// only across its checkpoint, where the before and after colliders take turns in front.
struct Fold {
  // Keeps this huge value when no pair of points is far enough apart along the stroke, so "no
  // fold" passes a minimum-gap check and fails a check that a fold exists.
  float gap = 1e9f;
  std::size_t first = 0, second = 0;
};

Fold tightestFold(const std::vector<GlyphPoint>& points, std::size_t from, std::size_t to) {
  // along[i] is the length of the stroke from its first point to point i, so the length between
  // two points is one subtraction.
  std::vector<float> along{0};
  for (std::size_t i = 1; i < points.size(); ++i)
    along.push_back(along.back() + distance(points[i - 1], points[i]));
  Fold fold;
  for (std::size_t i = from; i <= to; ++i)
    for (std::size_t j = i + 1; j <= to; ++j)
      if (along[j] - along[i] >= kFoldArc && distance(points[i], points[j]) < fold.gap)
        fold = {distance(points[i], points[j]), i, j};
  return fold;
}

TEST_P(EveryGlyph, ComesBackOverAStrokeOnlyAcrossItsCheckpoint) {
  for (std::size_t s = 0; s < dense_.size(); ++s) {
    SCOPED_TRACE("stroke " + std::to_string(s + 1));
    const std::vector<GlyphPoint>& points = dense_[s];
    const auto& checkpoint = glyph_.strokes[s].checkpoint;
    const std::size_t last = points.size() - 1;
    // Without a checkpoint c is the last point: the first range below is then the whole stroke and
    // the second a single point, which holds no pair and passes.
    const std::size_t c = checkpoint ? nearestIndex(points, 0, last, *checkpoint) : last;
    // Each side is searched by itself, so a close pair with one point before c and one after it is
    // allowed.
    for (auto [from, to] : {std::pair{std::size_t(0), c}, std::pair{c, last}}) {
      const Fold fold = tightestFold(points, from, to);
      EXPECT_GE(fold.gap, kFoldGap) << "points " << fold.first + 1 << " and " << fold.second + 1
                                    << " on one side";
    }
    if (!checkpoint) continue;
    // With both sides free of tight folds, a tight fold in the whole stroke must cross the
    // checkpoint.
    EXPECT_LT(tightestFold(points, 0, last).gap, kFoldGap)
        << "a checkpoint on a stroke that never comes back";
    // Past the checkpoint, within a drag's reach, the finger must find an after collider that no
    // before collider covers, before any earlier part of the stroke pulls it back.
    bool reachesAfterSide = false;
    // A checkpoint nearest to the stroke's last point leaves nothing to scan, so the flag stays
    // false and the test fails.
    for (std::size_t j = c + 1; j <= std::min(last, c + kDragWindow) && !reachesAfterSide; ++j) {
      // The nearest point on the before side, c included. If it is c or the point just before it,
      // the scan goes on; an earlier one ends it. With c = 20, a pull to 19 or 20 continues and a
      // pull to 18 stops.
      const std::size_t pull = nearestIndex(points, 0, c, points[j]);
      if (distance(points[j], points[pull]) >= kFingerRadius)
        reachesAfterSide = true;
      else if (pull + 1 < c)
        break;
    }
    EXPECT_TRUE(reachesAfterSide) << "the after side is hidden behind the before side at point " << c + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Glyphs, EveryGlyph, ::testing::ValuesIn(allLevels()), levelName);

TEST(GlyphPicture, IsCroppedToItsInkAndCentredOnTheGlyphsOrigin) {
  const Image picture =
      renderGlyphPicture(loadGlyph(std::string(LAWH_SOURCE_DIR) + "/assets/glyphs/letter_02.json"));
  // Any alpha above zero counts here, unlike the half-alpha rule of Ink, because cropping has to
  // keep faint edge pixels too.
  auto inkInRow = [&](int y) {
    for (int x = 0; x < picture.width; ++x)
      if (picture.at(x, y)[3] > 0) return true;
    return false;
  };
  auto inkInColumn = [&](int x) {
    for (int y = 0; y < picture.height; ++y)
      if (picture.at(x, y)[3] > 0) return true;
    return false;
  };
  EXPECT_TRUE(inkInRow(0) && inkInRow(picture.height - 1));
  EXPECT_TRUE(inkInColumn(0) && inkInColumn(picture.width - 1));
  const GlyphPoint centre =
      pictureToWorld(picture.width / 2.0f, picture.height / 2.0f, picture.width, picture.height);
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
  // Picture rows run downwards and world y upwards, so the top left corner has a negative x and a
  // positive y.
  const GlyphPoint topLeft = pictureToWorld(0, 0, picture.width, picture.height);
  EXPECT_FLOAT_EQ(topLeft.x, -picture.width / 2.0f / kGlyphPixelsPerUnit);
  EXPECT_FLOAT_EQ(topLeft.y, picture.height / 2.0f / kGlyphPixelsPerUnit);
}

TEST(Densify, LeavesAStrokeWithShortSegmentsAsItIs) {
  const std::vector<GlyphPoint> points{{0, 0}, {0.4f, 0}, {0.4f, 0.3f}};
  EXPECT_EQ(densify(points), points);
}

TEST(Densify, HalvesALongSegmentUntilNoPartIsLongerThanTheLimit) {
  // 1 is halved to 0.5 and again to 0.25. As the 0.4 segment of the test above stays whole, the
  // default limit is at least 0.4 and below 0.5. Quarters are exact in binary, so the points can
  // be compared for equality.
  const std::vector<GlyphPoint> expected{{0, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {1, 0}};
  EXPECT_EQ(densify({{0, 0}, {1, 0}}), expected);
}

TEST(Densify, KeepsTheGivenPointsInTheirOrder) {
  const std::vector<GlyphPoint> given{{0, 0}, {0, 1.5f}, {0.1f, 1.5f}, {-2, 1}};
  // With a limit of 0.4 the first segment of 1.5 is halved twice, into four parts of 0.375, while
  // the segment of 0.1 stays whole.
  const std::vector<GlyphPoint> dense = densify(given, 0.4f);
  auto it = dense.begin();
  for (GlyphPoint p : given) {
    // Each search resumes where the last one ended, so a point that turned up too early would not
    // be found.
    it = std::find(it, dense.end(), p);
    ASSERT_NE(it, dense.end());
  }
  for (std::size_t i = 1; i < dense.size(); ++i) EXPECT_LE(distance(dense[i - 1], dense[i]), 0.4f);
}

// The rejection test edits this text by exact search, so a change in its spacing or values must be
// repeated in the cases there. One stroke has a checkpoint and one has none, to cover both
// readings.
const char* kValidGlyph = R"({
  "kind": "number", "level": 10, "text": "١٠", "render": "١٠",
  "strokes": [{"points": [[0, 1], [0, -1]]},
              {"points": [[1, 0], [2, 0], [1, 0.5]], "checkpoint": [1.5, 0]}],
  "dots": [[3, 3]],
  "ticks": [[0, 1], [0, -1], [1, 0], [1, 0.5]]
})";

TEST(ParseGlyph, ReadsEveryPartOfAGlyphFile) {
  const Glyph glyph = parseGlyph(kValidGlyph, "test");
  EXPECT_EQ(glyph.kind, GlyphKind::Number);
  EXPECT_EQ(glyph.level, 10);
  EXPECT_EQ(glyph.text, "١٠");
  ASSERT_EQ(glyph.strokes.size(), 2u);
  EXPECT_EQ(glyph.strokes[0].points, (std::vector<GlyphPoint>{{0, 1}, {0, -1}}));
  EXPECT_FALSE(glyph.strokes[0].checkpoint);
  EXPECT_EQ(glyph.strokes[1].checkpoint, (GlyphPoint{1.5f, 0}));
  EXPECT_EQ(glyph.dots, (std::vector<GlyphPoint>{{3, 3}}));
  EXPECT_EQ(glyph.ticks.size(), 4u);
}

TEST(ParseGlyph, RejectsABrokenFileNamingTheFileAndTheFault) {
  struct Case {
    std::string from, to, fault;
  };
  // Each case replaces the first occurrence of `from`. Where a field is removed its comma goes
  // too, so the JSON stays valid and the missing field itself is the fault. -1e39 is beyond the
  // range of a float.
  const std::vector<Case> cases = {
      {R"("kind": "number")", R"("kind": "shape")", "\"kind\""},
      {R"("level": 10)", R"("level": 0)", "\"level\""},
      {R"("text": "١٠", )", "", "\"text\""},
      {R"([[0, 1], [0, -1]])", R"([[0, 1]])", "strokes[0] has fewer than two points"},
      {R"([[1, 0], [2, 0], [1, 0.5]])", R"([[1, 0], [2], [1, 0.5]])", "strokes[1].points[1]"},
      {R"("checkpoint": [1.5, 0])", R"("checkpoint": "middle")", "strokes[1].checkpoint"},
      {R"("dots": [[3, 3]],)", "", "\"dots\""},
      {"\"ticks\"", "\"ticks\" ]", "not valid JSON"},
      // Densifying a stroke this long would never end (found by fuzzing).
      {R"([[0, 1], [0, -1]])", R"([[0, 1], [3666666666666666.07, -1]])", "strokes[0].points[1] lies outside"},
      {R"("dots": [[3, 3]])", R"("dots": [[3, -1e39]])", "dots[0] lies outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    std::string text = kValidGlyph;
    const auto at = text.find(c.from);
    // A case whose text is not found would test nothing, and replace throws when given npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    try {
      parseGlyph(text, "letter_99.json");
      // Reached only if parseGlyph returns. An exception of another type is not caught here and
      // fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const GlyphDataError& e) {
      EXPECT_NE(std::string(e.what()).find("letter_99.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(LoadGlyph, ReportsAMissingFile) {
  EXPECT_THROW(loadGlyph(std::string(LAWH_BINARY_DIR) + "/no_such_glyph.json"), GlyphDataError);
}

}  // namespace
}  // namespace lawh
