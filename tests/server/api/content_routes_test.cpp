/*
 * These tests read the four content lists without a token and compare them with the fixed
 * catalogue: how many entries there are, their order, and their ids. Most go through the typed
 * records; the last one reads the raw JSON, because it checks the type the ids have on the wire.
 */
#include <gtest/gtest.h>

#include <set>

#include "account/records/content_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

class ContentRoutes : public ::testing::Test {
 protected:
  TestServer server;
};

TEST_F(ContentRoutes, ListsHoldTheCatalogueWithoutSigningIn) {
  auto letters = server.client().get("/api/get_letters/").as<records::LetterList>();
  auto numbers = server.client().get("/api/get_numbers/").as<records::NumberList>();
  // Shapes arrive in the same record as letters, under the key "letters".
  auto shapes = server.client().get("/api/get_shapes/").as<records::LetterList>();
  auto paints = server.client().get("/api/get_paints/").as<records::PaintList>();
  EXPECT_EQ(letters.letters.size(), 28u);
  EXPECT_EQ(numbers.numbers.size(), 10u);
  EXPECT_EQ(shapes.letters.size(), 8u);
  EXPECT_EQ(paints.paints.size(), 29u);
}

TEST_F(ContentRoutes, LettersComeInLevelOrderWithTheirSymbols) {
  auto letters = server.client().get("/api/get_letters/").as<records::LetterList>().letters;
  ASSERT_EQ(letters.size(), 28u);
  EXPECT_EQ(letters.front().fields.content_symbol, "أ");
  EXPECT_EQ(letters[1].fields.content_symbol, "ب");
  EXPECT_EQ(letters.back().fields.content_symbol, "ي");
}

TEST_F(ContentRoutes, ShapesCarryTheIdsTheStoryPostsWith) {
  std::set<std::string> ids;
  for (const auto& shape : server.client().get("/api/get_shapes/").as<records::LetterList>().letters)
    ids.insert(shape.pk);
  // Comparing sets ignores the order of the list. The ids are not a plain run: 89 is absent and
  // "4" stands apart.
  EXPECT_EQ(ids, (std::set<std::string>{"86", "87", "88", "90", "91", "92", "93", "4"}));
}

TEST_F(ContentRoutes, EveryIdIsDecimalTextAndUniqueAcrossLists) {
  std::set<std::string> seen;
  for (const auto& [path, key] :
       std::vector<std::pair<std::string, std::string>>{{"/api/get_letters/", "letters"},
                                                        {"/api/get_numbers/", "numbers"},
                                                        {"/api/get_shapes/", "letters"},
                                                        {"/api/get_paints/", "paints"}}) {
    auto json = server.client().get(path).json();
    for (const auto& entry : json[key]) {
      ASSERT_TRUE(entry["pk"].is_string()) << path;
      std::string pk = entry["pk"];
      // The round trip accepts only the plain decimal form: "07" would come back as "7" and fail.
      EXPECT_EQ(std::to_string(std::stoi(pk)), pk);
      // seen spans all four lists, so second is false for an id repeated in the same list or in an
      // earlier one.
      EXPECT_TRUE(seen.insert(pk).second) << pk;
    }
  }
  // 75 in total. Without this, a list that came back empty would pass, as the loop would have
  // nothing to check.
  EXPECT_EQ(seen.size(), 28u + 10u + 8u + 29u);
}

}  // namespace
}  // namespace lawh::server::testing
