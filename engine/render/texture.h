#pragma once

// Textures, sprites and materials: the data renderers draw.
//
// A Texture owns its pixels (RGBA, straight alpha). Code that changes the pixels calls markChanged() so
// the backend uploads them again; markChanged(region) when it changed only a part, so the backend can
// upload that part alone (the painter's brush changes a small block of a big canvas every frame). A Sprite is
// a rectangle of a texture with a pivot, sized in world units by pixelsPerUnit. A Material carries a main
// texture with offset and scale (for rolling textures) and a tint. All three are shared with
// std::shared_ptr.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/image.h"
#include "engine/math.h"

namespace lawh {

enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  explicit Texture(Image image, std::string name = {}) : image_(std::move(image)), name_(std::move(name)) {
    if (image_.channels != 4) image_ = toRgba(image_);
  }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }
  Image& pixels() { return image_; }  // call markChanged() after writing
  void markChanged() { markChanged({0, 0, width(), height()}); }
  void markChanged(ImageRegion region);
  std::uint64_t version() const { return version_; }
  // The part changed after `version`: empty when nothing changed, nullopt when that is no longer known
  // (more changes than are remembered, or a version from before them): then all of it may have changed.
  std::optional<ImageRegion> changedSince(std::uint64_t version) const;
  const std::string& name() const { return name_; }
  WrapMode wrap = WrapMode::Clamp;

  static Image toRgba(const Image& src);

 private:
  Image image_;
  std::string name_;
  std::uint64_t version_ = 1;
  // The region of each of the last changes; change v lives at v % size.
  static constexpr std::size_t kRemembered = 16;
  std::array<ImageRegion, kRemembered> changes_{};
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;  // pixels of the texture, origin bottom-left; empty: the whole texture
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  std::string name;

  Rect pixelRect() const {
    if (rect.width > 0 && rect.height > 0) return rect;
    return texture ? Rect{0, 0, float(texture->width()), float(texture->height())} : Rect{};
  }
  Vec2 worldSize() const {
    Rect r = pixelRect();
    return {r.width / pixelsPerUnit, r.height / pixelsPerUnit};
  }
  static std::shared_ptr<Sprite> of(std::shared_ptr<Texture> t, float pixelsPerUnit = 100) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(t);
    s->pixelsPerUnit = pixelsPerUnit;
    if (s->texture) s->name = s->texture->name();
    return s;
  }
};

// How a drawing meets what lies under it: Alpha lays it over by its opacity; Additive adds its colour
// (times its opacity), so glows brighten each other and never darken the frame.
enum class BlendMode { Alpha, Additive };

struct Material {
  std::shared_ptr<Texture> mainTexture;
  Color color = Color::white();
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};
  BlendMode blend = BlendMode::Alpha;
};

}  // namespace lawh
