/*
 * Measures letters in ems in Set, which needs no box; Arrange then breaks them into lines,
 * searches for a size at which they fit, cuts what is left over if the style asks for it, and
 * aligns the rest. Since advances are in ems, trying another size only divides the box by it and
 * breaks the lines anew. Lines, CaretAt and IndexNearest read the result, so Arrange has to follow
 * a Set that returned true.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <limits>

#include "engine/text/font_face.h"
#include "engine/text/line_breaks.h"

namespace tilehaven::engine {
namespace {

constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
// A box that was sized to its text must hold it in spite of rounding.
constexpr float SLACK = 0.01f;
constexpr float DEFAULT_SMALLEST = 0.6f;
// A label with room for one line looks better this much smaller than squeezed onto two.
constexpr float SMALLEST_BEFORE_WRAPPING = 0.7f;
constexpr int FITTING_STEPS = 6;

// A limit of 64 at size 32 is 2.01 ems; a length of 0 sets no limit.
float InEms(float length, float size) { return length > 0 && size > 0 ? length / size + SLACK : UNLIMITED; }

}  // namespace

bool TextLayout::Set(std::string_view newText, const TextStyle& newStyle, const std::shared_ptr<FontFace>& newFace,
                     float newWeight) {
  if (face == newFace && weight == newWeight && style == newStyle && text == newText) return false;
  text = newText;
  style = newStyle;
  face = newFace;
  weight = newWeight;
  // Without this, Arrange would return early for an unchanged box and keep lines that index the
  // old letters.
  box.reset();
  MeasureLetters();
  return true;
}

TextLayout::Letter TextLayout::Measure(const StyledCharacter& character) const {
  Letter letter{character};
  if (IsInvisible(letter.code)) return letter;

  const bool isBlank = letter.code == ' ' || letter.code == '\t' || letter.code == U'\u00A0';
  Glyph& glyph = face->GlyphFor(isBlank ? U' ' : letter.code);
  const float ownWidth = glyph.advance + style.spacing + weight + (letter.bold ? BOLD_WEIGHT : 0);
  const float width = letter.fixedWidth > 0 ? letter.fixedWidth : ownWidth;
  letter.glyph = isBlank ? nullptr : &glyph;
  letter.advance = width * letter.scale;
  // Half of the extra width goes before the glyph, so that it stands centred in a fixed or widened
  // advance.
  letter.inset = (width - glyph.advance) / 2 * letter.scale;
  return letter;
}

void TextLayout::MeasureLetters() {
  letters.clear();
  for (const StyledCharacter& character : style.richText ? ParseRichText(text, style.size) : ParsePlainText(text)) {
    Letter letter = Measure(character);
    if (!letters.empty()) {
      Letter& last = letters.back();
      letter.mayStartLine = MayBreakBetween(last.code, letter.code);
      if (last.glyph && letter.glyph && last.fixedWidth == 0) {
        // Kerning goes into the previous letter's advance, except where a fixed width must hold.
        last.advance += face->Kerning(*last.glyph, *letter.glyph) * last.scale;
      }
    }
    letters.push_back(letter);
  }
  BreakLines(UNLIMITED, trialLines);
  preferredWidth = std::ranges::max(trialLines, {}, &Line::width).width * style.size;
}

bool TextLayout::BreakLines(float width, std::vector<Line>& into) const {
  into.clear();
  const auto addLine = [&](size_t begin, size_t end, bool wrapped) {
    size_t inkEnd = end;
    while (wrapped && inkEnd > begin && IsBreakingSpace(letters[inkEnd - 1].code)) --inkEnd;
    Line line{.begin = begin, .end = end, .scale = inkEnd > begin ? 0.0f : 1.0f};
    for (size_t i = begin; i < inkEnd; ++i) {
      line.width += letters[i].advance;
      line.scale = std::max(line.scale, letters[i].scale);
    }
    into.push_back(line);
  };

  bool wordsAreWhole = true;
  size_t begin = 0;
  size_t wordBegin = 0;
  float pen = 0;
  for (size_t i = 0; i < letters.size();) {
    const Letter& letter = letters[i];
    if (letter.mayStartLine) wordBegin = i;
    if (letter.code == '\n') {
      addLine(begin, i++, pen > width);
    } else if (pen + letter.advance > width && i > begin && !IsBreakingSpace(letter.code)) {
      // At width 3, with letters and blanks 1 wide, "a bcd" overflows at c and goes back to b; the
      // blank stays in the first line's range but not in its width of 1. A word that has filled
      // its line from the start is split where it is.
      wordsAreWhole &= wordBegin > begin;
      if (wordBegin > begin) i = wordBegin;
      addLine(begin, i, true);
    } else {
      pen += letters[i++].advance;
      continue;
    }
    begin = i;
    pen = 0;
  }
  addLine(begin, letters.size(), pen > width);
  return wordsAreWhole;
}

float TextLayout::HeightOf(std::span<const Line> someLines) const {
  float height = 0;
  for (const Line& line : someLines) height += line.scale * style.lineHeight;
  return height;
}

// The air above the first line and below the last need not fit.
float TextLayout::InkHeightOf(std::span<const Line> someLines) const {
  // Two lines at line height 1.25 are 2.5 high, less 0.125 at the top and at the bottom: 2.25.
  return HeightOf(someLines) - (style.lineHeight - 1) * (someLines.front().scale + someLines.back().scale) / 2;
}

float TextLayout::PreferredHeight(float width) {
  if (letters.empty()) return 0;
  BreakLines(style.wrap ? InEms(width, style.size) : UNLIMITED, trialLines);
  // With a line height below 1 the letters reach past their lines, and the second value is the
  // larger.
  return std::max(HeightOf(trialLines), InkHeightOf(trialLines)) * style.size;
}

void TextLayout::Arrange(Vec2 newBox) {
  if (box == newBox) return;
  box = newBox;
  Fit();
  overflows = !letters.empty() && !LinesFit();
  if (overflows && style.fit == TextFit::Ellipsis) Cut();
  Align();
}

bool TextLayout::LinesFit() const {
  return InkHeightOf(lines) <= InEms(box->y, fittedSize) &&
         std::ranges::max(lines, {}, &Line::width).width <= InEms(box->x, fittedSize);
}

bool TextLayout::TrySize(float size, bool wrap) {
  fittedSize = size;
  // A split word counts as not fitting. Whatever the answer, the lines and the size stay as tried
  // here.
  return BreakLines(wrap ? InEms(box->x, size) : UNLIMITED, lines) && LinesFit();
}

bool TextLayout::TryLargestSize(float smallest, bool wrap) {
  if (!TrySize(smallest, wrap)) return false;
  float fits = smallest;
  float tooLarge = style.size;
  for (int step = 0; step < FITTING_STEPS; ++step) {
    const float middle = (fits + tooLarge) / 2;
    (TrySize(middle, wrap) ? fits : tooLarge) = middle;
  }
  // The last step may have tried a size that was too large, so the best one is laid out again.
  return TrySize(fits, wrap);
}

void TextLayout::Fit() {
  if (TrySize(style.size, style.wrap) || style.fit == TextFit::Spill) return;
  const float smallest = style.minSize > 0 ? std::min(style.minSize, style.size) : style.size * DEFAULT_SMALLEST;
  // Two lines of scale 1 need 1 + lineHeight ems without their outer air: 2.25 at line height
  // 1.25, or 72 units at size 32.
  const bool holdsOneLine = InEms(box->y, style.size) < 1 + style.lineHeight;
  if (holdsOneLine && TryLargestSize(std::max(smallest, style.size * SMALLEST_BEFORE_WRAPPING), false)) return;
  // If even the smallest size fails, the text stays laid out at it, to spill or be cut.
  TryLargestSize(smallest, style.wrap);
}

void TextLayout::Cut() {
  const Vec2 room{InEms(box->x, fittedSize), InEms(box->y, fittedSize)};
  size_t kept = 1;
  while (kept < lines.size() && InkHeightOf(std::span(lines).first(kept + 1)) <= room.y) ++kept;
  lines[kept - 1].isCut = kept < lines.size();
  lines.resize(kept);

  ellipsis = Measure({.code = U'…'});
  for (Line& line : lines) {
    line.isCut |= line.width > room.x;
    if (!line.isCut) continue;
    // The line is rebuilt from nothing with the ellipsis counted first: room for 5 ems and an
    // ellipsis of 1 leave four letters 1 wide. If no letter fits, the ellipsis stands alone.
    const size_t end = std::exchange(line.end, line.begin);
    line.width = ellipsis.advance;
    while (line.end < end && line.width + letters[line.end].advance <= room.x) {
      line.width += letters[line.end++].advance;
    }
  }
}

void TextLayout::Align() {
  const float across = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? 0.5f : 1;
  const float down = style.valign == TextVerticalAlign::Top ? 0 : style.valign == TextVerticalAlign::Middle ? 0.5f : 1;
  const float spare = box->y - HeightOf(lines) * fittedSize;
  // A text that fits only without its outer air is centred, so that no letter leaves the box.
  float top = box->y - spare * (spare < 0 && box->y > 0 && !overflows ? 0.5f : down);
  for (Line& line : lines) {
    const float size = line.scale * fittedSize;
    // The middle of capitals falls on the middle of the line: at size 32 and line height 1.25 the
    // baseline is 20 + 11.52 below the line's top.
    line.origin = {(box->x - line.width * fittedSize) * across, top - size * (style.lineHeight / 2 + MIDDLE)};
    top -= size * style.lineHeight;
  }
}

Rect TextLayout::CaretAt(size_t index) const {
  // The first line begins at 0, so there is one before the bound. An index at a wrap gets the next
  // line, and one past the end gets the last.
  const Line& line = *std::prev(std::ranges::upper_bound(lines, index, {}, &Line::begin));
  float pen = 0;
  for (size_t i = line.begin; i < std::min(index, line.end); ++i) pen += letters[i].advance;
  const float size = line.scale * fittedSize;
  return {line.origin.x + pen * fittedSize, line.origin.y + size * (MIDDLE - style.lineHeight / 2), 0,
          size * style.lineHeight};
}

size_t TextLayout::IndexNearest(Vec2 point) const {
  const Line& line = std::ranges::min_element(lines, {}, [&](const Line& candidate) {
    return std::abs(candidate.origin.y + candidate.scale * fittedSize * MIDDLE - point.y);
  })[0];
  // The end of a wrapped line is the start of the next.
  const bool wrapped = &line != &lines.back() && (&line)[1].begin == line.end;
  // A wrapped line has at least one letter, so this does not go below its begin.
  const size_t last = wrapped ? line.end - 1 : line.end;
  size_t index = line.begin;
  for (float pen = line.origin.x; index < last; ++index) {
    const float width = letters[index].advance * fittedSize;
    if (point.x < pen + width / 2) break;
    pen += width;
  }
  return index;
}

}  // namespace tilehaven::engine
