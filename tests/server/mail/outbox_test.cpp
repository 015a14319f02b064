#include "server/mail/outbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/step_clock.h"
#include "support/temp_folder.h"

namespace lawh::server::testing {
namespace {

TEST(Outbox, EachMailIsOneEmlFileReadableByItsOwnerOnly) {
  TempFolder folder;
  StepClock clock;
  Outbox outbox(folder.path() / "outbox", "Lawh <no-reply@example.org>", clock.clock());
  auto path = outbox.send({"parent@gmail.com", "رمز التفعيل", "الرمز: 123456\n", "activation"});

  EXPECT_EQ(path.extension(), ".eml");
  EXPECT_EQ(path.filename().string().rfind("20260305T143000Z-activation-", 0), 0u) << path;
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path() / "outbox"))
    ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string mail = text.str();
  EXPECT_EQ(mail.rfind("From: Lawh <no-reply@example.org>\r\nTo: parent@gmail.com\r\n", 0), 0u);
  EXPECT_NE(mail.find("Subject: =?UTF-8?B?"), std::string::npos);
  EXPECT_NE(mail.find("Date: Thu, 05 Mar 2026 14:30:00 +0000\r\n"), std::string::npos);
  EXPECT_NE(mail.find("\r\n\r\nالرمز: 123456\r\n"), std::string::npos);
}

}  // namespace
}  // namespace lawh::server::testing
