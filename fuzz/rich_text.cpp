// Any text can be parsed, fitted into a box and pointed at, and an escaped one holds no tag.
#include <cmath>
#include <cstdlib>

#include "base/text.h"
#include "engine/text/font_face.h"
#include "engine/text/text_layout.h"

using namespace tilehaven;
using namespace tilehaven::engine;

// The first check needs no layout, while the second lays the same text out once for every TextFit
// value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string escaped = EscapeRichText(text);
  // A tag left in the escaped text would be taken out by the parser, so the two counts would
  // differ.
  if (ParseRichText(escaped, 32).size() != DecodeUtf8(escaped).size()) std::abort();

  const auto face = std::make_shared<FontFace>();
  for (const TextFit fit : EnumValues<TextFit>()) {
    TextLayout layout;
    layout.Set(text, {.fit = fit, .wrap = size % 4 != 0}, face, 0);
    // The box follows from the input's size: 10 bytes give 370 by 110, and 400 bytes give a width
    // of 0.
    const Vec2 box(size * 37 % 400, size * 11 % 150);
    layout.Arrange(box);

    size_t end = 0;
    for (const TextLayout::Line& line : layout.Lines()) {
      // Lines may leave letters out between them but never overlap or run backwards. One sum tests
      // both coordinates, as a NaN or an infinity in either carries into it.
      if (line.begin < end || line.end < line.begin || !std::isfinite(line.origin.x + line.origin.y)) std::abort();
      end = line.end;
    }
    if (end > layout.Letters().size()) std::abort();
    // An index equal to the letter count is valid: it is the caret after the last letter.
    if (layout.IndexNearest(layout.CaretAt(size / 2).Center()) > layout.Letters().size()) std::abort();
  }
  return 0;
}
