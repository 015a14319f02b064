/*
 * Tests when a TextCache keeps or drops the texts it has drawn. Time is counted in endFrame()
 * calls, and renders() shows whether a get() had to draw again or found its text still cached.
 */
#include "platform/sdl_render_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace lawh::raster {
namespace {

constexpr std::string_view kFont = kArabicFontResource;

// Draws `texts`, then lets kKeepFrames frames pass in which only `kept` is used.
void drawThenKeepOnly(TextCache& cache, const std::vector<std::string>& texts, const std::string& kept) {
  for (const std::string& t : texts) ASSERT_FALSE(cache.get(t, kFont, 40, TextAlign::Left).empty()) << t;
  // Runs one frame more than kKeepFrames, since the first endFrame() closes the frame in which all
  // the texts were drawn.
  for (std::int64_t f = 0; f <= kKeepFrames; ++f) {
    cache.get(kept, kFont, 40, TextAlign::Left);
    cache.endFrame();
  }
}

TEST(TextCache, UnusedTextsStayWhileTheCacheIsWithinItsBudget) {
  FontRenderer fonts;
  TextCache cache(fonts);
  drawThenKeepOnly(cache, {"one", "two", "three"}, "three");
  EXPECT_EQ(cache.size(), 3u);
  const std::int64_t renders = cache.renders();
  cache.get("one", kFont, 40, TextAlign::Left);
  EXPECT_EQ(cache.renders(), renders) << "shown again without being drawn again";
}

// The bytes `texts` take when drawn.
std::size_t bytesOf(FontRenderer& fonts, const std::vector<std::string>& texts) {
  // Measures with a separate cache, so the budget follows the font's real sizes instead of a fixed
  // number.
  TextCache probe(fonts);
  for (const std::string& t : texts) probe.get(t, kFont, 40, TextAlign::Left);
  return probe.bytes();
}

TEST(TextCache, PastItsBudgetTheTextsUnusedLongestGoFirstButNeverARecentOne) {
  FontRenderer fonts;
  const std::size_t budget = bytesOf(fonts, {"newer", "newest"});  // room for the two newer texts only
  ASSERT_GT(budget, 0u);
  TextCache cache(fonts, budget);
  cache.get("old", kFont, 40, TextAlign::Left);
  // Ends a frame here so that "old" was last used earlier than the two newer texts.
  cache.endFrame();
  drawThenKeepOnly(cache, {"newer", "newest"}, "newest");
  EXPECT_EQ(cache.bytes(), budget);
  const std::int64_t renders = cache.renders();
  cache.get("newest", kFont, 40, TextAlign::Left);
  cache.get("newer", kFont, 40, TextAlign::Left);
  EXPECT_EQ(cache.renders(), renders) << "the newer texts stayed";
  cache.get("old", kFont, 40, TextAlign::Left);
  EXPECT_EQ(cache.renders(), renders + 1) << "the oldest went";

  // One byte is less than any drawn text takes, so "a" goes once it is unused long enough, while
  // "b" stays although it exceeds the budget.
  TextCache tiny(fonts, 1);
  drawThenKeepOnly(tiny, {"a", "b"}, "b");
  EXPECT_EQ(tiny.size(), 1u) << "only the text used in the last frames survives a full cache";
}

}  // namespace
}  // namespace lawh::raster
