#pragma once

// Copies a saved picture out of the app, into a folder the parent chose, never over a file already
// there: "name.png" is taken as "name (2).png", "name (3).png"... when it exists.

#include <filesystem>
#include <string>

namespace lawh {

struct PictureExport {
  std::filesystem::path file;  // where the copy went
  std::string error;           // empty on success; nothing is left behind on failure
  bool ok() const { return error.empty(); }
};

// `name`: the copy's file name, before any " (n)". The folder is made when missing.
PictureExport exportPicture(const std::filesystem::path& picture, const std::filesystem::path& folder,
                            const std::string& name);

}  // namespace lawh
