#include "platform/sdl_render_cache.h"

#include "engine/render/texture.h"

namespace lawh::raster {

const Pixmap& TextureCache::get(const std::shared_ptr<Texture>& source, bool softEdge) {
  static const Pixmap kNone;
  if (!source) return kNone;
  Entry& e = entries_[Key{source.get(), softEdge}];
  if (e.source.lock() != source || e.version != source->version()) {
    e.source = source;
    e.version = source->version();
    e.pixmap = fromImage(source->image(), softEdge);
    ++conversions_;
  }
  e.lastUsed = frame_;
  return e.pixmap;
}

void TextureCache::endFrame() {
  std::erase_if(entries_, [&](const auto& kv) {
    return kv.second.source.expired() || frame_ - kv.second.lastUsed >= kKeepFrames;
  });
  ++frame_;
}

std::string TextCache::keyOf(std::string_view text, std::string_view font, int pixelSize, TextAlign align) {
  std::string key;
  key.reserve(text.size() + font.size() + 16);
  key.append(font).append(1, '\0').append(std::to_string(pixelSize)).append(1, char('0' + int(align)));
  key.append(1, '\0').append(text);
  return key;
}

const Pixmap& TextCache::get(std::string_view text, std::string_view font, int pixelSize, TextAlign align) {
  auto [it, added] = entries_.try_emplace(keyOf(text, font, pixelSize, align));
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

void TextCache::endFrame() {
  std::erase_if(entries_, [&](const auto& kv) { return frame_ - kv.second.lastUsed >= kKeepFrames; });
  ++frame_;
}

}  // namespace lawh::raster
