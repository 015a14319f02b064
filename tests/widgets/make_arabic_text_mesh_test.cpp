/*
 * Checks the same kind of Arabic shaping on a TextMesh, which needs no canvas. The fixture
 * attaches both components but runs no frame, so a test can set fields first and see them applied
 * by its first step.
 */
#include "widgets/make_arabic_text_mesh.h"

#include <gtest/gtest.h>

#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "platform/text_shaper.h"

namespace lawh {
namespace {

class MakeArabicTextMeshTest : public testing::Test {
 protected:
  MakeArabicTextMeshTest() {
    run_.engine().registerScene("Words", [](Scene&) {});
    run_.start("Words");
    Object& o = run_.engine().activeScene().create("Word");
    mesh_ = &o.add<TextMesh>();
    // Starting from another font makes the component's change of font visible.
    mesh_->font = "DejaVuSans";
    arabic_ = &o.add<MakeArabicTextMesh>();
  }

  HeadlessRunner run_;
  TextMesh* mesh_ = nullptr;
  MakeArabicTextMesh* arabic_ = nullptr;
};

TEST_F(MakeArabicTextMeshTest, ShowsItsTextShapedInTheArabicFontAtStart) {
  arabic_->ArabicText = "أسدnl12";
  run_.step();
  EXPECT_EQ(utf8ToUtf32(mesh_->text), U"\uFEAA\uFEB3\uFE83\n\u0661\u0662");
  EXPECT_EQ(mesh_->font, "PalatinoSansArabic-Bold");
}

TEST_F(MakeArabicTextMeshTest, UsesTheFontItNames) {
  arabic_->FontType = "NotoSansArabic-Regular";
  run_.step();
  EXPECT_EQ(mesh_->font, "NotoSansArabic-Regular");
}

TEST_F(MakeArabicTextMeshTest, SetTextShapesTheNewText) {
  run_.step();
  arabic_->SetText("بطريق 5");
  // SetText() acts at once, with no further frame. The digit was typed last, so it comes first in
  // display order, left of the reversed word.
  EXPECT_EQ(utf8ToUtf32(mesh_->text), U"\u0665 \uFED6\uFEF3\uFEAE\uFEC4\uFE91");
}

}  // namespace
}  // namespace lawh
