/*
 * Picks one asset folder by priority and returns it together with its generated subfolder. The
 * process-wide entry point only gathers the environment variable and the executable's path,
 * leaving the choice to functions that take them as arguments.
 */
#include "engine/asset_roots.h"

#include <cstdlib>
#include <system_error>

namespace lawh {

namespace {

std::filesystem::path chooseRoot(std::string_view assetsVariable, const std::filesystem::path& executable,
                                 const std::filesystem::path& installedFromBinary,
                                 const std::filesystem::path& sourceAssets) {
  // Taken as given, without checking that the folder exists.
  if (!assetsVariable.empty()) return std::filesystem::path(assetsVariable);
  if (!executable.empty()) {
    // An executable /opt/x/bin/lawh with "../share/lawh" gives /opt/x/share/lawh.
    auto installed = (executable.parent_path() / installedFromBinary).lexically_normal();
    // With an error code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return sourceAssets;
}

}  // namespace

std::vector<std::filesystem::path> assetRootsFor(std::string_view assetsVariable,
                                                 const std::filesystem::path& executable,
                                                 const std::filesystem::path& installedFromBinary,
                                                 const std::filesystem::path& sourceAssets) {
  auto root = chooseRoot(assetsVariable, executable, installedFromBinary, sourceAssets);
  return {root, root / "generated"};
}

std::vector<std::filesystem::path> defaultAssetRoots() {
  const char* variable = std::getenv("LAWH_ASSETS");
  std::error_code ec;
  // Without /proc (rare), the program cannot tell where it is installed and reads the source tree.
  auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // getenv returns null for an unset variable, which must not reach a string_view; "" means the
  // same here.
  return assetRootsFor(variable ? variable : "", ec ? std::filesystem::path() : executable,
                       LAWH_INSTALLED_ASSETS_FROM_BINARY, LAWH_DEFAULT_ASSETS);
}

}  // namespace lawh
