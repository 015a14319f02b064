/*
 * Checks how resources are found, loaded, cached and logged, using real files in a temporary
 * folder. Each test writes files under one or both roots, asks for them by path without an
 * extension, and then looks at the returned pointer, the number of loader calls and the log.
 * Deleting a file after its first load is how the tests show that a later answer came from the
 * cache.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log.h"

namespace lawh {
namespace {

namespace fs = std::filesystem;

struct Note {
  std::string text;
};

// Counts lines and not occurrences: each comparison adds 1 or 0, so a line holding the text twice
// still counts once.
long linesContaining(const Log& log, const std::string& text) {
  long n = 0;
  for (const auto& l : log.lines()) n += l.find(text) != std::string::npos;
  return n;
}

// Two asset roots in a temporary folder, and a loader for ".note" files (empty files fail to load).
class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    std::string pattern = (fs::temp_directory_path() / "lawh-resources-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, which is why it gets the string's own
    // buffer and not a constant.
    folder = mkdtemp(pattern.data());
    first = folder / "assets";
    second = folder / "generated";
    // The roots need not exist yet; write() creates folders as files are added. Their order here
    // is the order of the search.
    resources = std::make_unique<Resources>(log, std::vector<fs::path>{first, second});
    resources->registerLoader<Note>({".note"}, [this](const fs::path& file) -> std::shared_ptr<Note> {
      // Counted before the file is read, so failed attempts show up too.
      ++loads;
      std::ifstream in(file);
      std::string text;
      std::getline(in, text);
      // An empty file stands for one that exists but cannot be decoded.
      if (text.empty()) return nullptr;
      return std::make_shared<Note>(Note{text});
    });
  }
  ~ResourcesTest() override { fs::remove_all(folder); }
  void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test goes on to load it.
    std::ofstream(file) << text;
  }

  fs::path folder, first, second;
  Log log;
  std::unique_ptr<Resources> resources;
  int loads = 0;
};

TEST_F(ResourcesTest, AResourceIsLoadedByPathWithItsTypesExtensionAndShared) {
  write(first / "Voices/Letters/5/Full.note", "alif");
  auto note = resources->load<Note>("Voices/Letters/5/Full");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text, "alif");
  fs::remove(first / "Voices/Letters/5/Full.note");
  // Compares pointers, not text: both callers must share one object.
  EXPECT_EQ(resources->load<Note>("Voices/Letters/5/Full"), note) << "loaded once, then shared";
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, PrefetchedResourcesLoadOneAtATimeAndAreThenServedFromTheCache) {
  write(first / "a.note", "a");
  write(second / "b.note", "b");
  // The repeated name is deliberate. A and b each take one call; the third call finds a loaded
  // already and returns false without running the loader.
  resources->prefetch<Note>({"a", "b", "a"});
  EXPECT_EQ(loads, 0) << "queued, not loaded";
  EXPECT_TRUE(resources->prefetchNext());
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(resources->prefetchNext());
  EXPECT_FALSE(resources->prefetchNext()) << "the second a is loaded already";
  EXPECT_EQ(loads, 2);
  EXPECT_FALSE(resources->prefetchNext()) << "nothing left";
  fs::remove(first / "a.note");
  EXPECT_EQ(resources->load<Note>("a")->text, "a");
  EXPECT_EQ(resources->load<Note>("b")->text, "b");
  EXPECT_EQ(loads, 2);
}

TEST_F(ResourcesTest, RootsAreSearchedInOrder) {
  write(first / "a.note", "from the first");
  write(second / "a.note", "from the second");
  write(second / "b.note", "only in the second");
  EXPECT_EQ(resources->load<Note>("a")->text, "from the first");
  EXPECT_EQ(resources->load<Note>("b")->text, "only in the second");
}

TEST_F(ResourcesTest, AMissingResourceIsNullWithOneLogLine) {
  EXPECT_EQ(resources->load<Note>("Pictures/Nothing"), nullptr);
  EXPECT_EQ(resources->load<Note>("Pictures/Nothing"), nullptr);
  EXPECT_FALSE(resources->exists<Note>("Pictures/Nothing"));
  // Two failed loads and one exists() leave a single line: a missing path is reported once, and
  // asking whether it exists adds nothing.
  EXPECT_EQ(linesContaining(log, "missing resource 'Pictures/Nothing'"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(resources->load<Note>("Other"), nullptr);
  EXPECT_EQ(linesContaining(log, "missing resource 'Other'"), 1);
}

TEST_F(ResourcesTest, AFileThatCannotBeReadIsNullAndLogged) {
  write(first / "Broken.note", "");
  EXPECT_EQ(resources->load<Note>("Broken"), nullptr);
  // The file was found and the loader returned null, so the message differs from the one for a
  // missing resource.
  EXPECT_EQ(linesContaining(log, "resource 'Broken' could not be read"), 1);
}

TEST_F(ResourcesTest, ATypeWithoutALoaderFindsNothing) {
  write(first / "a.note", "x");
  // The file is there, but its loader is registered for Note. Asking for another type gives null
  // and one log line.
  EXPECT_EQ(resources->load<std::string>("a"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ResourcesTest, PathsNeverClimbOutOfTheirRoot) {
  // Placed in the parent of both roots, so the file really exists and a null result can only come
  // from how the path is treated.
  write(folder / "secret.note", "outside");
  write(first / "inside.note", "inside");
  for (std::string path :
       {std::string("../secret"), std::string("Sub/../../secret"), (folder / "secret").string()}) {
    // Covers a climb at the start, a climb hidden behind a subfolder, and an absolute path, which
    // would replace the root entirely when joined with fs::path's slash operator.
    SCOPED_TRACE(path);
    EXPECT_EQ(resources->load<Note>(path), nullptr);
  }
  EXPECT_NE(resources->load<Note>("inside"), nullptr);
}

TEST_F(ResourcesTest, AProvidedResourceIsServedUnderItsPath) {
  auto made = std::make_shared<Note>(Note{"generated"});
  // No file backs this path; the object handed in is returned itself, and the loader is never run.
  resources->provide<Note>("Textures/Chalk", made);
  EXPECT_TRUE(resources->exists<Note>("Textures/Chalk"));
  EXPECT_EQ(resources->load<Note>("Textures/Chalk"), made);
  EXPECT_EQ(loads, 0);
}

TEST_F(ResourcesTest, TextIsReadAsItIsWithOrWithoutAnExtension) {
  write(first / "Tables/levels.json", "{\"levels\": 28}");
  write(first / "readme.txt", "plain");
  // Text needs no registered loader, and a path without an extension finds both .json and .txt
  // files. A missing one gives nullopt and is logged like any other resource.
  EXPECT_EQ(resources->readText("Tables/levels"), "{\"levels\": 28}");
  EXPECT_EQ(resources->readText("Tables/levels.json"), "{\"levels\": 28}");
  EXPECT_EQ(resources->readText("readme"), "plain");
  EXPECT_EQ(resources->readText("nothing"), std::nullopt);
  EXPECT_EQ(linesContaining(log, "missing resource 'nothing'"), 1);
}

}  // namespace
}  // namespace lawh
