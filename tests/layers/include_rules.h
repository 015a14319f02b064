#pragma once

// The layer rules every `#include "folder/..."` of the app and the server obeys.
//
// Layers, lowest first, as the build lists them ("engine|platform|shell|tracing stories ...|scenes|app":
// '|' between layers, spaces between the folders of one layer). A file includes only its own folder
// and the layers below its own; the folders of one layer never include one another, so features meet
// only through shell/ or the links scenes/ wires. server/ stands apart: it includes only itself and
// account/records, which includes only itself, and no layer includes server/.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lawh::layers {

class IncludeRules {
 public:
  explicit IncludeRules(std::string_view layerOrder);

  // Why a file at `fromPath` (relative to the repository root, e.g. "tracing/stroke_path.cpp") may not
  // include `included` (as written between the quotes, e.g. "shell/sound_manager.h"); nothing when it
  // may. Includes without a folder (a neighbour) are always allowed.
  std::optional<std::string> violation(std::string_view fromPath, std::string_view included) const;

  // The folders the rules cover, the server's included.
  std::vector<std::string> folders() const;

 private:
  // -1 for a folder that is no layer.
  int rankOf(std::string_view folder) const;

  std::vector<std::vector<std::string>> layers_;
};

}  // namespace lawh::layers
