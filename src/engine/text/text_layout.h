// Places the letters of one text within a box: measures, wraps, shrinks and aligns them. It rasterises nothing, and
// does no work again until the text, the style or the box's size changes. A side of the box that is 0 sets no limit.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/rich_text.h"
#include "engine/text/text_style.h"

namespace tilehaven::engine {

class FontFace;
struct Glyph;

class TextLayout {
 public:
  // How far <b> grows a stroke on each side.
  static constexpr float BOLD_WEIGHT = 0.02f;
  // From the baseline up to the middle of capitals and Chinese characters, in ems.
  static constexpr float MIDDLE = 0.36f;

  // Lengths are in ems of the fitted size.
  struct Letter : StyledCharacter {
    // Null for what draws nothing.
    Glyph* glyph = nullptr;
    float advance = 0;
    // From the pen to the glyph's origin.
    float inset = 0;
    bool mayStartLine = false;
  };

  struct Line {
    size_t begin = 0;
    size_t end = 0;
    // In ems of the fitted size, without the blanks at which it was wrapped.
    float width = 0;
    // That of its largest letter.
    float scale = 1;
    // Whether an ellipsis follows it.
    bool isCut = false;
    // Where its baseline starts, from the box's bottom left corner.
    Vec2 origin{0};
  };

  // `weight` is the material's, which widens letters. False when nothing differs from the last time.
  bool Set(std::string_view newText, const TextStyle& newStyle, const std::shared_ptr<FontFace>& newFace,
           float newWeight);

  // At full size, unwrapped.
  float PreferredWidth() const { return preferredWidth; }
  // At full size.
  float PreferredHeight(float width);

  // What follows describes the last arrangement.
  void Arrange(Vec2 newBox);
  float FittedSize() const { return fittedSize; }
  // Whether some of the text lies outside the box, or was cut off.
  bool Overflows() const { return overflows; }
  std::span<const Line> Lines() const { return lines; }
  std::span<const Letter> Letters() const { return letters; }
  const Letter& Ellipsis() const { return ellipsis; }
  FontFace& Face() const { return *face; }

  // The place of a caret before the letter at `index`, as high as its line, from the box's bottom left corner.
  Rect CaretAt(size_t index) const;
  size_t IndexNearest(Vec2 point) const;

 private:
  Letter Measure(const StyledCharacter& character) const;
  void MeasureLetters();
  // False when a word had to be split.
  bool BreakLines(float width, std::vector<Line>& into) const;
  float HeightOf(std::span<const Line> someLines) const;
  float InkHeightOf(std::span<const Line> someLines) const;
  bool LinesFit() const;
  bool TrySize(float size, bool wrap);
  bool TryLargestSize(float smallest, bool wrap);
  void Fit();
  void Cut();
  void Align();

  std::string text;
  TextStyle style;
  std::shared_ptr<FontFace> face;
  float weight = 0;

  std::vector<Letter> letters;
  Letter ellipsis;
  float preferredWidth = 0;

  std::optional<Vec2> box;
  std::vector<Line> lines;
  std::vector<Line> trialLines;
  float fittedSize = 0;
  bool overflows = false;
};

}  // namespace tilehaven::engine
