/*
 * Each helper creates or extends an object, adds the components it needs and fills in their
 * fields. The larger helpers stack on the smaller ones: both button builders start from uiBox and
 * addImage, and textButton adds a stretched caption through uiFill and addArabicText. No state is
 * kept here; the returned references let a caller go on adjusting what was built.
 */
#include "scenes/scene_building.h"

#include "engine/camera.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "platform/arabic_display.h"
#include "shell/art_shelf.h"

namespace lawh {

namespace {

// Sets what both projections share; the caller must still choose orthographic or perspective and
// fill the matching size field.
Camera& makeMainCamera(Object& holder, Color background) {
  holder.setTag("MainCamera");
  auto& camera = holder.add<Camera>();
  camera.background = background;
  return camera;
}

}  // namespace

Camera& addMainCamera(Object& holder, float fieldOfView, Color background) {
  Camera& camera = makeMainCamera(holder, background);
  camera.orthographic = false;
  camera.fieldOfView = fieldOfView;
  return camera;
}

Camera& addMainCamera(Scene& scene, float halfHeight, Color background) {
  Object& o = scene.create("Main Camera");
  o.setLocalPosition({0, 0, -10});
  Camera& camera = makeMainCamera(o, background);
  camera.orthographic = true;
  camera.orthographicSize = halfHeight;
  return camera;
}

// The view direction is the difference of the two points, so target must differ from position.
// From {0, 0, -10} to the origin it is {0, 0, 10}.
Camera& addMainCamera(Scene& scene, Vec3 position, Vec3 target, float fieldOfView, Color background) {
  Object& o = scene.create("Main Camera");
  o.setPosition(position);
  o.setRotation(Quat::lookRotation(target - position));
  return addMainCamera(o, fieldOfView, background);
}

AudioClipPtr loadClip(Scene& scene, std::string_view resource) {
  return scene.engine().resources().load<AudioClip>(resource);
}

Object& makeCanvas(Scene& scene, std::string name, int sortingOrder) {
  Object& o = scene.create(std::move(name));
  o.makeRect();
  o.add<Canvas>().sortingOrder = sortingOrder;
  return o;
}

Object& uiBox(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& o = parent.addChild(std::move(name));
  RectTransform& rect = o.makeRect();
  // With both anchors on one point the box does not stretch with its parent, so sizeDelta is its
  // full size and not a margin.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return o;
}

Object& uiFill(Object& parent, std::string name) {
  Object& o = parent.addChild(std::move(name));
  o.makeRect().stretchToParent();
  return o;
}

UiImage& addImage(Object& o, std::shared_ptr<Sprite> sprite, Color color, bool touchable) {
  auto& image = o.add<UiImage>();
  image.sprite = std::move(sprite);
  image.color = color;
  image.raycastTarget = touchable;
  return image;
}

Button& artButton(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                  const ArtRecipe& art) {
  Object& o = uiBox(parent, std::move(name), anchor, position, size);
  addImage(o, artSprite(parent.engine(), art), Color::white(), true);
  return o.add<Button>();
}

Button& textButton(Object& parent, std::string name, std::string_view words, Vec2 anchor, Vec2 position,
                   Vec2 size, Color colour, int fontSize) {
  Object& o = uiBox(parent, std::move(name), anchor, position, size);
  addImage(o, nullptr, colour, true);
  // The button helper of the school screens finds this child by the name "Text" to make room for
  // an icon, so renaming it breaks that lookup.
  addArabicText(uiFill(o, "Text"), words, fontSize).alignment = TextAnchor::MiddleCenter;
  return o.add<Button>();
}

Text& addArabicText(Object& o, std::string_view logical, int fontSize, Color color) {
  auto& text = o.add<Text>();
  showArabic(text, logical);
  text.fontSize = fontSize;
  text.color = color;
  return text;
}

}  // namespace lawh
