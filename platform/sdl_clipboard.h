#pragma once

// The system clipboard through SDL (needs SDL's video subsystem, so a window).

#include "engine/clipboard.h"

namespace lawh {

class SdlClipboard : public Clipboard {
 public:
  std::string text() const override;
  void setText(const std::string& utf8) override;
};

}  // namespace lawh
