// The markup of labels. Each tag but the last lasts until its closing tag or the end of the text, and they nest:
//
//   <color=#FFD14C>  also #rgb, #rrggbbaa and a few names     <b>  <i>
//   <size=150%>      also 1.5em, or a text size such as 40    <mspace=0.5em>  every character that wide
//   <br>
//
// Anything else in angle brackets is ordinary text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace tilehaven::engine {

struct StyledCharacter {
  char32_t code = 0;
  // In place of the label's colour; the label's alpha still applies.
  std::optional<Color> color;
  // Of the label's size.
  float scale = 1;
  // In ems; 0 leaves the character its own width.
  float fixedWidth = 0;
  bool bold = false;
  bool italic = false;
};

// `size` is the label's, against which lengths without a unit are measured.
std::vector<StyledCharacter> ParseRichText(std::string_view text, float size);
// One for each code point, tags included.
std::vector<StyledCharacter> ParsePlainText(std::string_view text);
// Makes a text from outside, such as a player's name, show as it is when it is put among tags.
std::string EscapeRichText(std::string_view text);

}  // namespace tilehaven::engine
