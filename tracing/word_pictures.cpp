#include "tracing/word_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "platform/font_renderer.h"
#include "platform/skeleton/skeleton_animation.h"

namespace lawh {

namespace {

struct LetterContent {
  std::string_view word;
  std::u32string_view emoji;
  std::u32string_view fallback;  // for an emoji font that lacks the first choice
};

// Index 0 is unused, as in the level tables.
constexpr std::array<LetterContent, kLetterLevels + 1> kLetters{{
    {"", U"", U""},
    {"أسد", U"\U0001F981", U""},             // lion
    {"بطريق", U"\U0001F427", U""},           // penguin
    {"تفاحة", U"\U0001F34E", U""},           // apple
    {"ثوب", U"\U0001F455", U""},             // garment
    {"جزرة", U"\U0001F955", U""},            // carrot
    {"حمار", U"\U0001FACF", U"\U0001F434"},  // donkey, else a horse's head
    {"خيط", U"\U0001F9F5", U""},             // thread
    {"دجاجة", U"\U0001F414", U""},           // hen
    {"ذرة", U"\U0001F33D", U""},             // corn
    {"رمح", U"\U0001F531", U"\U0001F3F9"},   // trident (a spear's head), else a bow and arrow
    {"زهرة", U"\U0001F338", U""},            // blossom
    {"سمكة", U"\U0001F41F", U""},            // fish
    {"شجرة", U"\U0001F333", U""},            // tree
    {"صبار", U"\U0001F335", U""},            // cactus
    {"ضفدع", U"\U0001F438", U""},            // frog
    {"طائرة", U"\u2708\uFE0F", U""},         // aeroplane
    {"ظرف", U"\u2709\uFE0F", U""},           // envelope
    {"عنب", U"\U0001F347", U""},             // grapes
    {"غزال", U"\U0001F98C", U""},            // deer
    {"فيل", U"\U0001F418", U""},             // elephant
    {"قلم", U"\u270F\uFE0F", U""},           // pencil
    {"كرة", U"\u26BD", U""},                 // ball
    {"ليمون", U"\U0001F34B", U""},           // lemon
    {"مقص", U"\u2702\uFE0F", U""},           // scissors
    {"نملة", U"\U0001F41C", U""},            // ant
    {"هرة", U"\U0001F431", U""},             // cat
    {"ورقة", U"\U0001F4C4", U""},            // sheet of paper
    {"يقطين", U"\U0001F383", U""},           // pumpkin
}};

// Objects a child can count, one kind per number level.
constexpr std::array<std::u32string_view, kNumberLevels + 1> kNumberObjects{
    {U"", U"\U0001F31E", U"\U0001F426", U"\U0001F34E", U"\U0001F41F", U"\u2B50", U"\U0001F338", U"\U0001F388",
     U"\U0001F41E", U"\U0001F353", U"\U0001F98B"}};

// Centre of the counted objects relative to the picture's root: the number word animation clones the
// picture at the holder's local (0, -4.68, 0).
constexpr Vec2 kNumberPictureCentre{0, 4.68f};
constexpr int kEmojiPixels = 160;
constexpr int kObjectsPerRow = 5;
constexpr float kObjectSpacing = 1.15f;  // of an object's size, centre to centre
constexpr int kPictureOrder = 4;
constexpr int kTitleOrder = 5;

FontRenderer& fontsOf(Engine& engine) {
  if (FontRenderer* fonts = engine.service<FontRenderer>()) return *fonts;
  return engine.provide(std::make_shared<FontRenderer>());
}

// A soft disc, for an emoji the font cannot draw: the animation still has something to move.
Image discPicture(int size) {
  Image img(size, size, 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = img.at(x, y);
      float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
      p[0] = 250, p[1] = 190, p[2] = 60;
      p[3] = std::uint8_t(std::clamp((1 - d) * size / 4.0f, 0.0f, 1.0f) * 255);
    }
  return img;
}

// The texture resource `name` drawn from the emoji; drawn once per engine, then shared.
std::shared_ptr<Texture> emojiTexture(Engine& engine, const std::string& name, std::u32string_view emoji,
                                      std::u32string_view fallback) {
  Resources& res = engine.resources();
  if (res.exists<Texture>(name)) return res.load<Texture>(name);
  Image img = fontsOf(engine).renderEmoji(emoji, kEmojiPixels);
  if (img.empty() && !fallback.empty()) img = fontsOf(engine).renderEmoji(fallback, kEmojiPixels);
  if (img.empty()) {
    engine.log().write("word picture '" + name + "': the emoji font cannot draw it; a disc stands in");
    img = discPicture(kEmojiPixels);
  }
  auto texture = std::make_shared<Texture>(std::move(img), name);
  res.provide<Texture>(name, texture);
  return texture;
}

BoneData spriteBone(std::string name, const std::string& texture, const Texture& tex, float height, Vec2 at) {
  BoneData bone;
  bone.name = std::move(name);
  bone.parent = 0;
  bone.position = at;
  bone.attachment.kind = SkeletonAttachment::Kind::Sprite;
  bone.attachment.sprite = texture;
  bone.attachment.width = height * float(tex.width()) / float(std::max(1, tex.height()));
  bone.attachment.height = height;
  return bone;
}

BoneData rootBone() {
  BoneData root;
  root.name = "root";
  return root;
}

template <class V>
std::vector<SkeletonKey<V>> keys(std::initializer_list<std::pair<float, V>> list,
                                 Ease ease = Ease::InOutSine) {
  std::vector<SkeletonKey<V>> out;
  for (auto& [time, value] : list) out.push_back({time, value, ease});
  return out;
}

// The word's object bounces gently and sways, 2.4 s a round.
SkeletonData letterPictureData(const std::string& texture, const Texture& tex) {
  SkeletonData data;
  data.bones = {rootBone(), spriteBone("picture", texture, tex, kLetterPictureSize,
                                       {kPictureCentre.x, kPictureCentre.y})};
  AnimationData anim;
  anim.name = std::string(kPictureAnimation);
  anim.duration = 2.4f;
  BoneTimeline& t = anim.bones[1];
  t.translate =
      keys<Vec2>({{0, {0, 0}}, {0.6f, {0, 0.45f}}, {1.2f, {0, 0}}, {1.8f, {0, 0.45f}}, {2.4f, {0, 0}}});
  t.rotate = keys<float>({{0, 0}, {0.6f, 6}, {1.2f, 0}, {1.8f, -6}, {2.4f, 0}});
  t.scale = keys<Vec2>({{0, {1, 1}},
                        {0.3f, {1.05f, 0.95f}},
                        {0.6f, {1, 1}},
                        {1.5f, {1.05f, 0.95f}},
                        {1.8f, {1, 1}},
                        {2.4f, {1, 1}}});
  data.animations.emplace(anim.name, std::move(anim));
  return data;
}

// Rows of at most five, the upper row the longer one, centred on kNumberPictureCentre.
std::vector<Vec2> countedPlaces(int count) {
  int rows = (count + kObjectsPerRow - 1) / kObjectsPerRow;
  int upper = (count + rows - 1) / rows;
  float step = kNumberObjectSize * kObjectSpacing;
  std::vector<Vec2> places;
  for (int row = 0; row < rows; ++row) {
    int inRow = row == 0 ? upper : count - upper;
    float y = kNumberPictureCentre.y + (float(rows - 1) / 2 - float(row)) * step;
    for (int i = 0; i < inRow; ++i) {
      // Counted from the right, as Arabic is read.
      float x = kNumberPictureCentre.x + (float(inRow - 1) / 2 - float(i)) * step;
      places.push_back({x, y});
    }
  }
  return places;
}

// n copies of the object; each hops in turn, 0.3 s apart, then the round starts again.
SkeletonData numberPictureData(int count, const std::string& texture, const Texture& tex) {
  SkeletonData data;
  data.bones.push_back(rootBone());
  AnimationData anim;
  anim.name = std::string(kPictureAnimation);
  anim.duration = 0.3f * float(count) + 0.9f;
  std::vector<Vec2> places = countedPlaces(count);
  for (int i = 0; i < count; ++i) {
    data.bones.push_back(
        spriteBone("obj_" + std::to_string(i + 1), texture, tex, kNumberObjectSize, places[i]));
    float t0 = 0.3f * float(i);
    BoneTimeline& t = anim.bones[i + 1];
    t.translate =
        keys<Vec2>({{0, {0, 0}}, {t0, {0, 0}}, {t0 + 0.25f, {0, 0.6f}}, {t0 + 0.5f, {0, 0}}}, Ease::OutQuad);
  }
  data.animations.emplace(anim.name, std::move(anim));
  return data;
}

// The word, shaped by the skeleton's text bone, breathing a little.
SkeletonData titleData(std::string_view word) {
  SkeletonData data;
  BoneData root = rootBone();
  BoneData text;
  text.name = "word";
  text.parent = 0;
  text.attachment.kind = SkeletonAttachment::Kind::Text;
  text.attachment.text = std::string(word);
  text.attachment.height = kTitleHeight;
  text.attachment.color = Color::rgb255(250, 120, 40);
  data.bones = {root, text};
  AnimationData anim;
  anim.name = std::string(kPictureAnimation);
  anim.duration = 1.6f;
  BoneTimeline& t = anim.bones[1];
  t.scale = keys<Vec2>({{0, {1, 1}}, {0.8f, {1.08f, 1.08f}}, {1.6f, {1, 1}}});
  t.rotate = keys<float>({{0, 0}, {0.4f, 2.5f}, {1.2f, -2.5f}, {1.6f, 0}});
  data.animations.emplace(anim.name, std::move(anim));
  return data;
}

// A root named after the template with one child carrying the skeleton, its animation playing.
Object& skeletonTemplate(Scene& scene, Object* parent, const std::string& name, const std::string& childName,
                         std::shared_ptr<const SkeletonData> data, int sortingOrder) {
  Object& root = scene.create(name, parent);
  Object& child = root.addChild(childName);
  auto& skeleton = child.add<SkeletonAnimation>();
  skeleton.sortingOrder = sortingOrder;
  skeleton.setData(std::move(data));
  skeleton.loop = true;
  skeleton.setAnimationName(kPictureAnimation);
  return root;
}

}  // namespace

std::string_view letterWord(int level) {
  return level >= 1 && level <= kLetterLevels ? kLetters[level].word : std::string_view{};
}
std::u32string_view letterEmoji(int level) {
  return level >= 1 && level <= kLetterLevels ? kLetters[level].emoji : std::u32string_view{};
}
std::u32string_view numberEmoji(int level) {
  return level >= 1 && level <= kNumberLevels ? kNumberObjects[level] : std::u32string_view{};
}

std::string letterPictureName(int level) {
  return "LettersPrefabs/" + std::to_string(level);
}
std::string numberPictureName(int level) {
  return "NumbersPrefabs/Num_" + std::to_string(level);
}
std::string titleName(int level) {
  return "WordsSpineAnims/" + std::to_string(level);
}

void registerWordPictures(Engine& engine) {
  Templates& templates = engine.templates();
  for (int n = 1; n <= kLetterLevels; ++n) {
    std::string name = letterPictureName(n);
    templates.add(name, [name, n](Scene& scene, Object* parent) -> Object& {
      Engine& engine = scene.engine();
      auto tex = emojiTexture(engine, name, kLetters[n].emoji, kLetters[n].fallback);
      auto data = std::make_shared<const SkeletonData>(letterPictureData(name, *tex));
      return skeletonTemplate(scene, parent, name, std::to_string(n), std::move(data), kPictureOrder);
    });
    std::string title = titleName(n);
    templates.add(title, [title, n](Scene& scene, Object* parent) -> Object& {
      auto data = std::make_shared<const SkeletonData>(titleData(kLetters[n].word));
      return skeletonTemplate(scene, parent, title, std::string(kTitleSkeletonChild), std::move(data),
                              kTitleOrder);
    });
  }
  for (int n = 1; n <= kNumberLevels; ++n) {
    std::string name = numberPictureName(n);
    templates.add(name, [name, n](Scene& scene, Object* parent) -> Object& {
      Engine& engine = scene.engine();
      auto tex = emojiTexture(engine, name, kNumberObjects[n], U"");
      auto data = std::make_shared<const SkeletonData>(numberPictureData(n, name, *tex));
      return skeletonTemplate(scene, parent, name, "Num_" + std::to_string(n), std::move(data),
                              kPictureOrder);
    });
  }
}

}  // namespace lawh
