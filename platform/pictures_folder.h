#pragma once

// The desktop's pictures folder: XDG_PICTURES_DIR of the user's user-dirs.dirs
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), else ~/Pictures.

#include <filesystem>
#include <string_view>

namespace lawh {

// From the text of a user-dirs.dirs: a line XDG_PICTURES_DIR="$HOME/..." or an absolute path; a path
// that is neither is taken under `home`. ~/Pictures when the line is missing or names the home itself.
std::filesystem::path picturesFolderFrom(std::string_view userDirs, const std::filesystem::path& home);
// The same for this user, from the environment and the file.
std::filesystem::path picturesFolder();

}  // namespace lawh
