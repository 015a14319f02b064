// Every `#include "folder/..."` of the app and the server obeys the layer rules; a failure names the
// file, the line and the rule it breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "include_rules.h"

namespace lawh::layers {
namespace {

namespace fs = std::filesystem;

bool isSource(const fs::path& p) {
  return p.extension() == ".h" || p.extension() == ".cpp";
}

TEST(SourceTree, EveryIncludeObeysTheLayers) {
  const IncludeRules rules(LAWH_LAYER_ORDER);
  const fs::path root = LAWH_SOURCE_DIR;
  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::set<std::string> scanned;
  for (const std::string& folder : rules.folders()) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || !isSource(entry.path())) continue;
      std::string file = fs::relative(entry.path(), root).generic_string();
      scanned.insert(file);
      std::ifstream in(entry.path());
      int lineNumber = 0;
      for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        if (auto why = rules.violation(file, m[1].str()))
          ADD_FAILURE() << file << ":" << lineNumber << ": #include \"" << m[1].str() << "\": " << *why;
      }
    }
  }
  // The walk reached the tree: a wrong root would pass with nothing read.
  for (const char* known :
       {"engine/engine.h", "shell/sound_manager.h", "scenes/all_scenes.h", "server/main.cpp"})
    EXPECT_TRUE(scanned.contains(known)) << known;
}

}  // namespace
}  // namespace lawh::layers
