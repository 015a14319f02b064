#pragma once

// The system clipboard, as an engine service (engine.service<Clipboard>(); absent: nothing to paste).
// MemoryClipboard keeps its text in memory, for headless runs and tests.

#include <string>

namespace lawh {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // UTF-8; empty when the clipboard holds no text.
  virtual std::string text() const = 0;
  virtual void setText(const std::string& utf8) = 0;
};

class MemoryClipboard : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void setText(const std::string& utf8) override { text_ = utf8; }

 private:
  std::string text_;
};

}  // namespace lawh
