/*
 * Finds the pictures folder from the user's desktop settings. picturesFolder() gathers the
 * environment and the file's text, and picturesFolderFrom() decides from that text and the home
 * path alone.
 */
#include "platform/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace lawh {

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHome = "$HOME";

// Without "." or ".." parts, nor a separator at the end.
std::filesystem::path tidy(const std::filesystem::path& p) {
  std::filesystem::path out = p.lexically_normal();
  return out.has_filename() || !out.has_parent_path() ? out : out.parent_path();
}

// An empty HOME counts as unset, and the current folder stands in for it.
std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
}

}  // namespace

std::filesystem::path picturesFolderFrom(std::string_view userDirs, const std::filesystem::path& home) {
  const std::filesystem::path fallback = home / "Pictures";
  std::istringstream lines{std::string(userDirs)};
  for (std::string line; std::getline(lines, line);) {
    // The key must open the line, so a commented-out or indented entry is skipped. The first match
    // decides, and later ones are not read.
    if (!line.starts_with(kKey)) continue;
    std::string value = line.substr(kKey.size());
    // The length test keeps a lone quote from being taken as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    std::filesystem::path folder;
    // "$HOME/Art" leaves "/Art", and joining an absolute path would replace `home`;
    // relative_path() drops the leading slash so the result is home/Art.
    if (value.starts_with(kHome))
      folder = home / std::filesystem::path(value.substr(kHome.size())).relative_path();
    else if (value.starts_with("/"))
      folder = value;
    else
      folder = home / value;
    // A pictures folder set to the home itself means the user turned it off.
    return tidy(folder) == tidy(home) ? fallback : tidy(folder);
  }
  return fallback;
}

std::filesystem::path picturesFolder() {
  const std::filesystem::path home = homeFolder();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path dirs =
      (config && *config ? std::filesystem::path(config) : home / ".config") / "user-dirs.dirs";
  // A file that cannot be opened leaves the text empty, which leads to the fallback folder.
  std::ifstream in(dirs);
  std::stringstream text;
  text << in.rdbuf();
  return picturesFolderFrom(text.str(), home);
}

}  // namespace lawh
