/*
 * Looks up converted pictures, drawn texts and wrapped lines by key, makes what is missing and
 * stamps each entry used with the current frame number. Each cache's endFrame() compares those
 * stamps with its frame counter to pick what may go, then advances the counter. The references
 * handed out point into the maps, so a picture recorded for drawing has to be drawn before
 * endFrame().
 */
#include "platform/sdl_render_cache.h"

#include <algorithm>
#include <optional>

#include "engine/render/texture.h"
#include "platform/arabic_display.h"
#include "platform/display_line_breaker.h"
#include "platform/line_breaker.h"

namespace lawh::raster {

const Pixmap& TextureCache::get(const std::shared_ptr<Texture>& source, bool softEdge) {
  static const Pixmap kNone;
  if (!source) return kNone;
  // A new entry holds an empty weak pointer, so `same` is false and the whole picture is
  // converted.
  Entry& e = entries_[Key{source.get(), softEdge}];
  const bool same = e.source.lock() == source;
  if (!same || e.version != source->version()) {
    // The stored version means something only for the same texture; without a region from
    // changedSince() the whole image is converted.
    std::optional<ImageRegion> changed = same ? source->changedSince(e.version) : std::nullopt;
    if (changed) {
      updateFromImage(e.pixmap, source->image(), *changed, softEdge);
      ++partialConversions_;
    } else {
      e.pixmap = fromImage(source->image(), softEdge);
      ++conversions_;
    }
    e.source = source;
    e.version = source->version();
  }
  e.lastUsed = frame_;
  return e.pixmap;
}

void TextureCache::endFrame() {
  std::erase_if(entries_, [&](const auto& kv) {
    // An entry last used in frame 10 goes at the end of frame 130.
    return kv.second.source.expired() || frame_ - kv.second.lastUsed >= kKeepFrames;
  });
  ++frame_;
}

std::string TextCache::keyOf(std::string_view text, std::string_view font, int pixelSize, TextAlign align) {
  std::string key;
  key.reserve(text.size() + font.size() + 16);
  // The alignment is a single digit directly after the size, and zero bytes part font and text
  // from the numbers.
  key.append(font).append(1, '\0').append(std::to_string(pixelSize)).append(1, char('0' + int(align)));
  key.append(1, '\0').append(text);
  return key;
}

const Pixmap& TextCache::get(std::string_view text, std::string_view font, int pixelSize, TextAlign align) {
  auto [it, added] = entries_.try_emplace(keyOf(text, font, pixelSize, align));
  // An empty result is cached too, so a text whose font is missing is not rendered again on each
  // call.
  if (added) {
    TextStyle style;
    style.font = std::string(font);
    style.pixelSize = pixelSize;
    style.align = align;
    it->second.pixmap = fromImage(fonts_.render(text, style));
    ++renders_;
  }
  it->second.lastUsed = frame_;
  return it->second.pixmap;
}

TextSize TextCache::measure(std::string_view text, std::string_view font, int pixelSize) {
  TextStyle style;
  style.font = std::string(font);
  style.pixelSize = pixelSize;
  return fonts_.measure(text, style);
}

const TextLines& TextCache::lines(std::string_view text, bool typed, std::string_view font, int pixelSize,
                                  int maxWidth) {
  std::string key = keyOf(text, font, pixelSize, TextAlign::Left);
  // Wrap width and mode both change the lines, so they end the key: typed text at 300 pixels ends
  // in 300t.
  key.append(1, '\0').append(std::to_string(maxWidth)).append(1, typed ? 't' : 'd');
  auto [it, added] = layouts_.try_emplace(std::move(key));
  if (added) {
    auto widthOf = [&](std::string_view display) { return float(measure(display, font, pixelSize).width); };
    TextLines& out = it->second.lines;
    if (typed)
      out.lines = LineBreaker{[](std::string_view line) { return arabicDisplayText(line); }, widthOf}.lines(
          text, float(maxWidth));
    else
      out.lines = wrapDisplayText(text, float(maxWidth), widthOf);
    for (const std::string& line : out.lines) {
      TextSize size = measure(line, font, pixelSize);
      out.width = std::max(out.width, size.width);
      out.lineHeight = std::max(out.lineHeight, size.height);
    }
  }
  it->second.lastUsed = frame_;
  return it->second.lines;
}

std::size_t TextCache::bytes() const {
  std::size_t total = 0;
  for (const auto& [key, entry] : entries_) total += entry.pixmap.texels.size() * sizeof(std::uint32_t);
  return total;
}

void TextCache::endFrame() {
  std::size_t held = bytes();
  if (held > budgetBytes_) {
    std::vector<decltype(entries_)::iterator> unused;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (frame_ - it->second.lastUsed >= kKeepFrames) unused.push_back(it);
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    // Oldest first until the budget is met: with 40 MB held, a budget of 32 and three unused texts
    // of 5 each, two go and the third stays. Erasing one leaves the other iterators valid.
    for (auto it : unused) {
      if (held <= budgetBytes_) break;
      held -= it->second.pixmap.texels.size() * sizeof(std::uint32_t);
      entries_.erase(it);
    }
  }
  // Layouts hold no pixels, so age alone decides.
  std::erase_if(layouts_, [&](const auto& kv) { return frame_ - kv.second.lastUsed >= kKeepFrames; });
  ++frame_;
}

}  // namespace lawh::raster
