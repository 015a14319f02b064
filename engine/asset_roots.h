#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace lawh {

// The asset folders, each followed by its generated/ folder (where the build writes sounds and
// pictures). The first of these wins:
//   - assetsVariable, the value of $LAWH_ASSETS, when it is not empty;
//   - an installed layout: installedFromBinary (e.g. "../share/lawh") taken from the folder of
//     executable, when that folder exists;
//   - sourceAssets, the source tree's assets/ folder a build from the tree reads.
std::vector<std::filesystem::path> assetRootsFor(std::string_view assetsVariable,
                                                 const std::filesystem::path& executable,
                                                 const std::filesystem::path& installedFromBinary,
                                                 const std::filesystem::path& sourceAssets);

// assetRootsFor() for this process: $LAWH_ASSETS, the running program (/proc/self/exe), and the
// install layout and source tree this build was configured with.
std::vector<std::filesystem::path> defaultAssetRoots();

}  // namespace lawh
