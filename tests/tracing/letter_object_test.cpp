// The letter object recipe: the structure the tracing engine finds by name, built from every glyph,
// with touch colliders generated along the strokes.
#include "tracing/letter_object.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "tracing/path_authoring.h"
#include "tracing/stroke_collider.h"
#include "tracing/stroke_path.h"
#include "tracing/support/every_glyph.h"
#include "tracing/tracing_engine.h"

namespace lawh {
namespace {

using testing::everyGlyph;
using testing::glyphLevelName;
using Level = testing::GlyphLevel;

// Instantiates the letter object template for one glyph and compares the result with the glyph
// data read separately from its JSON file. The glyph supplies the expected number of ticks,
// strokes and dots, and its stroke points, densified here by kStrokeSegment, say which points the
// generated colliders have to cover. The names in this array are looked up under the part of each
// stroke. The parameterised cases share one engine, so a case destroys its letter at the end,
// before the next one builds another in the same active scene.
const char* const kRig[] = {"ObjToMove1",          "ObjToMove2", "SecondMask", "MovingLineRenderer",
                            "MovingLineRenderer2", "cols",       "S3cols",     "DragImg"};

class LetterObjectTest : public ::testing::TestWithParam<Level> {
 protected:
  static HeadlessRunner& run() {
    static HeadlessRunner r;
    // The comma expression runs the registration and yields true. A static initialiser runs once
    // per process, so the templates are registered a single time however many glyphs are tested.
    static bool registered = (registerLetterObjects(r.engine()), true);
    (void)registered;
    return r;
  }
};

TEST_P(LetterObjectTest, HasTheStructureTheTracingEngineFindsByName) {
  const Level l = GetParam();
  Engine& engine = run().engine();
  // Levels below ten get a leading zero: letter 5 is read from glyphs/letter_05.json, letter 12
  // from glyphs/letter_12.json.
  auto file = engine.resources().findFile(
      std::string(l.kind == GlyphKind::Letter ? "glyphs/letter_" : "glyphs/number_") +
          (l.level < 10 ? "0" : "") + std::to_string(l.level),
      {".json"});
  ASSERT_TRUE(file);
  Glyph glyph = loadGlyph(*file);
  Object* letter =
      engine.templates().instantiate(letterObjectTemplate(l.kind, l.level), engine.activeScene());
  ASSERT_NE(letter, nullptr);
  EXPECT_NE(letter->get<TracingEngine>(), nullptr);
  EXPECT_NE(letter->get<PathAuthoring>(), nullptr);
  EXPECT_EQ(letter->name().find("Num") != std::string::npos, l.kind == GlyphKind::Number);
  ASSERT_NE(letter->find("New Sprite"), nullptr);
  EXPECT_NE(letter->find("New Sprite")->get<SpriteRenderer>()->sprite, nullptr);

  Object& parts = *letter->find("Parts");
  ASSERT_EQ(letter->find("Parts/TiksPlaces")->childCount(), int(glyph.ticks.size()));
  for (std::size_t k = 0; k < glyph.strokes.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    SCOPED_TRACE("stroke " + n);
    Object* part = parts.child(int(k));
    ASSERT_EQ(part->name(), "Part_" + n);
    for (const char* child : kRig) EXPECT_NE(part->find(child), nullptr) << child;
    EXPECT_NE(part->find("ObjToMove1/Movable"), nullptr);
    EXPECT_NE(part->find("ObjToMove2/Movable"), nullptr);
    EXPECT_NE(part->find("DragImg/Img"), nullptr);
    EXPECT_EQ(part->find("CheckPoint") != nullptr, glyph.strokes[k].checkpoint.has_value());

    std::vector<Vec3> dense;
    for (GlyphPoint p : glyph.strokes[k].points) dense.push_back({p.x, p.y, 0});
    densifyPoints(dense, kStrokeSegment);
    // Index of the densified point nearest the checkpoint, where the colliders split. Zero stands
    // for an unsplit stroke, both without a checkpoint and with one nearest the first point.
    int c = glyph.strokes[k].checkpoint
                ? nearestPointIndex(dense, {glyph.strokes[k].checkpoint->x, glyph.strokes[k].checkpoint->y},
                                    {0, int(dense.size()) - 1})
                : 0;
    // The two tags put the underscore in different places: stroke 1 has Part_1 under cols and
    // S3_Part1 under S3cols.
    for (auto [group, tag] : {std::pair{"cols", "Part_" + n}, std::pair{"S3cols", "S3_Part" + n}}) {
      Object& g = *part->find(group);
      ASSERT_EQ(g.childCount(), c > 0 ? 2 : 1);
      for (auto& side : g.children()) EXPECT_EQ(side->tag(), tag);
      auto& before = *g.find("Before")->get<StrokeCollider>();
      auto* after = c > 0 ? g.find("After")->get<StrokeCollider>() : nullptr;
      for (int i = 0; i < int(dense.size()); ++i) {
        // The two colliders share point c - 1, so the split leaves no gap between them. With ten
        // points and c = 4, Before covers 0 to 3 and After covers 3 to 9; with c = 0, Before
        // covers all ten.
        bool onBefore = c == 0 || i <= c - 1, onAfter = c > 0 && i >= c - 1;
        if (onBefore) {
          EXPECT_TRUE(before.covers(dense[std::size_t(i)].xy())) << group << " point " << i;
        }
        if (onAfter) {
          EXPECT_TRUE(after->covers(dense[std::size_t(i)].xy())) << group << " point " << i;
        }
      }
    }
  }
  Object& dots = *letter->find("Dots");
  ASSERT_EQ(dots.childCount(), int(glyph.dots.size()));
  for (auto& dot : dots.children()) {
    EXPECT_NE(dot->name().find("Dot"), std::string::npos);
    EXPECT_NE(dot->get<LineRenderer>(), nullptr);
    EXPECT_NE(dot->find("Mask"), nullptr);
  }
  letter->destroy();
}

INSTANTIATE_TEST_SUITE_P(EveryGlyph, LetterObjectTest, ::testing::ValuesIn(everyGlyph()), glyphLevelName);

}  // namespace
}  // namespace lawh
