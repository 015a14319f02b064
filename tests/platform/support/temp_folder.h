#pragma once

// A fresh folder under the test's temporary folder, removed with everything in it at the end (also
// when the test left it read-only).

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace lawh {

class TempFolder {
 public:
  // The folder's name is `prefix` and six random characters. Throws when it cannot be made.
  explicit TempFolder(std::string_view prefix) {
    std::string pattern = ::testing::TempDir() + "/" + std::string(prefix) + "_XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lawh
