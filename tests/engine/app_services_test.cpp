/*
 * Checks which strings pass as web addresses, and that the headless app services open those alone
 * and keep what they were told. The address table drives isWebAddress() directly; the other tests
 * call one HeadlessAppServices object and read back its state.
 */
#include "engine/app_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lawh {
namespace {

// An address and whether isWebAddress() should accept it.
struct Address {
  std::string url;
  bool web;
};

TEST(WebAddresses, OnlyHttpAndHttpsAddressesWithoutSpacesOrControlCharactersCount) {
  // The entry with an embedded NUL gives its length, 22, because a string built from the bare
  // literal would end at the NUL and leave an acceptable address.
  const std::vector<Address> cases = {
      {"https://example.com", true},
      {"http://example.com/faq?lang=ar#top", true},
      {"https://x", true},
      {"https://", false},
      {"http://", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:school@example.com", false},
      {"example.com", false},
      {"", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/\x7f", false},
      {"-https://example.com", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(isWebAddress(c.url), c.web);
  }
}

TEST(HeadlessAppServices, OpensOnlyWebAddressesAndRecordsThem) {
  HeadlessAppServices app("/tmp/lawh-data");
  EXPECT_TRUE(app.openUrl("https://example.com/privacy"));
  EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
  // Comparing the whole list also proves that the refused address left no record.
  EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{"https://example.com/privacy"}));
}

TEST(HeadlessAppServices, RecordTheDeviceCallsForTests) {
  HeadlessAppServices app("/tmp/lawh-data");
  EXPECT_EQ(app.persistentDataPath(), "/tmp/lawh-data");
  EXPECT_EQ(app.orientation(), Orientation::LandscapeLeft);
  app.setNeverSleep(true);
  EXPECT_TRUE(app.neverSleep());
  EXPECT_FALSE(app.quitRequested());
  app.quit();
  EXPECT_TRUE(app.quitRequested());
  app.setFreeSpaceMegabytes(12.5);
  EXPECT_EQ(app.freeSpaceMegabytes(), 12.5);
}

}  // namespace
}  // namespace lawh
