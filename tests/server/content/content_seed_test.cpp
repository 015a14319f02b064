/*
 * Checks that the built-in catalogue parses into complete, ordered lists and that a faulty seed is
 * refused with a message naming its fault. Both go through the same parser, which throws
 * std::invalid_argument on bad input.
 */
#include "server/content/content_seed.h"

#include <gtest/gtest.h>

#include <map>

namespace lawh::server::testing {
namespace {

TEST(ContentSeed, TheBuiltInCatalogueHoldsEveryListInLevelOrder) {
  auto items = parseContentSeed(builtInContentSeed());
  std::map<ContentKind, int> counts;
  std::map<std::string, Id> shapes;
  for (const auto& item : items) {
    // A missing map entry starts at 0, so each kind must count 0, 1, 2 on its own, without gaps,
    // however the kinds are mixed.
    EXPECT_EQ(item.position, counts[item.kind]++);
    if (item.kind == ContentKind::shape) shapes[item.note] = item.id;
  }
  EXPECT_EQ(counts[ContentKind::letter], 28);
  EXPECT_EQ(counts[ContentKind::number], 10);
  EXPECT_EQ(counts[ContentKind::paint], 29);
  // Comparing the whole map also catches an extra shape or a changed id, not only a missing one.
  EXPECT_EQ(shapes, (std::map<std::string, Id>{{"CircleColl", 86},
                                               {"SquareColl", 87},
                                               {"TriangleColl", 88},
                                               {"Maeen", 90},
                                               {"HeartColl", 91},
                                               {"OvalColl", 92},
                                               {"Star", 93},
                                               {"RectColl", 4}}));
}

TEST(ContentSeed, FaultySeedsAreRefusedWithTheirFault) {
  // In order: text that is not JSON, a missing list, an id given as text, one id shared by two
  // different lists, and a title that is a number.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "not a JSON object"},
      {R"({"letters": [], "numbers": [], "shapes": []})", "\"paints\""},
      {R"({"letters": [{"id": "1"}], "numbers": [], "shapes": [], "paints": []})", "letters[0]"},
      {R"({"letters": [{"id": 1}], "numbers": [{"id": 1}], "shapes": [], "paints": []})", "used twice"},
      {R"({"letters": [{"id": 1, "title": 5}], "numbers": [], "shapes": [], "paints": []})", "\"title\""},
  };
  for (const auto& [text, fault] : cases) {
    try {
      parseContentSeed(text);
      // Reached only if the parser accepted the seed, which would otherwise pass unnoticed.
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace lawh::server::testing
