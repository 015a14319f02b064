/*
 * Tests the folder dialog without showing one, by putting small shell scripts named zenity or
 * kdialog in a temporary folder and pointing PATH at it. The cases cover which program is chosen
 * and with what arguments, the fallback when there is none, giving up while a dialog is still
 * open, and how the printed text and exit status become a folder or a cancellation. The fixture
 * saves the environment variables the tests change and restores them when each test ends.
 */
#include "platform/desktop_folder_chooser.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/support/temp_folder.h"

namespace lawh {
namespace {

class DesktopFolderChooserTest : public testing::Test {
 protected:
  DesktopFolderChooserTest() {
    for (const char* name : {"PATH", "HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to empty text, so that the
      // destructor can unset it again.
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
  }
  ~DesktopFolderChooserTest() override {
    for (const auto& [name, value] : saved_)
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
  }

  // A stand-in for the dialog program: prints `answer` and ends with `status`.
  void program(const std::string& name, const std::string& answer, int status) {
    const auto file = bin_.path() / name;
    // The answer stands in single quotes, so it must not contain one. echo and exit are built into
    // the shell, so the script works even when PATH holds only this folder.
    std::ofstream(file) << "#!/bin/sh\necho '" << answer << "'\nexit " << status << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }
  std::string path() const { return bin_.path().string(); }

  TempFolder bin_{"bin"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  Log log_;
};

TEST_F(DesktopFolderChooserTest, PrefersZenityThenKdialogAndStartsInTheGivenFolder) {
  // The folder is filled step by step: empty gives no command, kdialog alone is taken, and once
  // both are there zenity wins.
  EXPECT_FALSE(DesktopFolderChooser::dialogCommand(path(), "Where?", "/home/amal/Pictures"));
  program("kdialog", "", 0);
  auto kdialog = DesktopFolderChooser::dialogCommand(path(), "Where?", "/home/amal/Pictures");
  ASSERT_TRUE(kdialog);
  EXPECT_EQ(*kdialog, (std::vector<std::string>{(bin_.path() / "kdialog").string(), "--title", "Where?",
                                                "--getexistingdirectory", "/home/amal/Pictures"}));
  program("zenity", "", 0);
  // The first PATH entry does not exist and must be passed over, so the program is found in the
  // second.
  auto zenity = DesktopFolderChooser::dialogCommand("/nowhere:" + path(), "Where?", "/home/amal/Pictures");
  ASSERT_TRUE(zenity);
  EXPECT_EQ(zenity->front(), (bin_.path() / "zenity").string());
  // The closing slash makes zenity open that folder itself; without it, the name would be taken as
  // an entry in /home/amal.
  EXPECT_EQ(zenity->back(), "--filename=/home/amal/Pictures/");
}

TEST_F(DesktopFolderChooserTest, WithoutADialogTheAnswerIsThePicturesFolderAtOnce) {
  TempFolder home("home");
  ::setenv("PATH", path().c_str(), 1);
  ::setenv("HOME", home.path().c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  // PATH now leads to an empty folder, so no dialog can start and the choice must be done without
  // any wait.
  DesktopFolderChooser chooser(log_);
  auto choice = chooser.choose("Where?");
  EXPECT_TRUE(choice->isDone());
  EXPECT_EQ(choice->folder(), home.path() / "Pictures");
}

TEST_F(DesktopFolderChooserTest, WhoeverStopsWaitingDoesNotWaitForTheDialog) {
  // Opening a fifo for reading blocks until a writer opens it, which holds the script, and so the
  // dialog, open for as long as the test wants.
  const auto fifo = bin_.path() / "parent";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto file = bin_.path() / "zenity";
  std::ofstream(file) << "#!/bin/sh\nread answer < '" << fifo.string() << "'\necho \"$answer\"\n";
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  ::setenv("PATH", path().c_str(), 1);
  DesktopFolderChooser chooser(log_);
  auto choice = chooser.choose("Where?");
  EXPECT_FALSE(choice->isDone());         // the dialog is open
  choice.reset();                         // the gallery closed: this returns with the dialog still open
  // Opening for writing waits in turn for the script to open its end, so the script must still be
  // alive after the reset. The line then lets it finish.
  std::ofstream(fifo) << "/home/amal\n";  // the parent answers at last
}

struct AnswerCase {
  const char* printed;
  int status;
  const char* folder;  // nullptr: cancelled
};

class DesktopFolderChooserAnswer : public DesktopFolderChooserTest,
                                   public testing::WithParamInterface<AnswerCase> {};

TEST_P(DesktopFolderChooserAnswer, IsWhatTheDialogPrintedWhenItEndedWell) {
  program("zenity", GetParam().printed, GetParam().status);
  ::setenv("PATH", path().c_str(), 1);
  DesktopFolderChooser chooser(log_);
  auto choice = chooser.choose("Where?");
  // The script runs as a separate process, so the folder is read only after it has ended.
  choice->waitUntilDone();
  if (GetParam().folder)
    EXPECT_EQ(choice->folder(), std::filesystem::path(GetParam().folder));
  else
    EXPECT_FALSE(choice->folder());
}

// The first answer must lose the newline that echo adds. The second prints a folder but ends with
// 1, so the status overrides the text; the third ends with 0 but prints only a newline, which
// names no folder.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopFolderChooserAnswer,
                         testing::Values(AnswerCase{"/home/amal/Desktop", 0, "/home/amal/Desktop"},
                                         AnswerCase{"/home/amal/Desktop", 1, nullptr},  // cancelled
                                         AnswerCase{"", 0, nullptr}));

}  // namespace
}  // namespace lawh
