/*
 * Checks that text put into a page cannot be read as markup, while Arabic text passes unchanged.
 */
#include "server/console/html_text.h"

#include <gtest/gtest.h>

namespace lawh::server {
namespace {

TEST(EscapeHtml, TurnsEveryMarkupCharacterIntoAReference) {
  struct Case {
    const char* text;
    const char* html;
  };
  // Text that already looks like a reference is escaped again, so the reader sees exactly what was
  // typed.
  for (auto c : {Case{"مدرسة النور", "مدرسة النور"}, Case{"<script>", "&lt;script&gt;"},
                 Case{"a & b", "a &amp; b"}, Case{"\" onmouseover=\"x", "&quot; onmouseover=&quot;x"},
                 Case{"it's", "it&#39;s"}, Case{"&amp;", "&amp;amp;"}}) {
    EXPECT_EQ(escapeHtml(c.text), c.html) << c.text;
  }
}

}  // namespace
}  // namespace lawh::server
