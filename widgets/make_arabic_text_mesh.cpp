/*
 * Puts text through arabicDisplayText onto the object's TextMesh, if it has one. SetText leaves
 * the font and ArabicText as they are.
 */
#include "widgets/make_arabic_text_mesh.h"

#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "platform/arabic_display.h"
#include "widgets/arabic_text.h"

namespace lawh {

void MakeArabicTextMesh::start() {
  if (TextMesh* mesh = object().get<TextMesh>()) mesh->font = arabicFont(FontType);
  SetText(ArabicText);
}

void MakeArabicTextMesh::SetText(std::string_view text) {
  if (TextMesh* mesh = object().get<TextMesh>()) mesh->text = arabicDisplayText(text);
}

}  // namespace lawh
