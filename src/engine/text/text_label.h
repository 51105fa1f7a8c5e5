// What a Label on a canvas and a Label3D in the world share, so that code can work with either:
// `object.Get<TextLabel>()->SetText("...")`. A field in content names one of the two classes instead.
#pragma once

#include <string>
#include <string_view>

#include "base/handle.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace tilehaven::engine {

class SceneObject;

class TextLabel {
 public:
  virtual SceneObject& Owner() const = 0;
  // Lets a Handle point to it.
  virtual const Tracked::Life& GetLife() const = 0;

  // With its tags; see engine/text/rich_text.h.
  const std::string& Text() const { return text; }
  void SetText(std::string_view value) { Change(text, value); }

  virtual Color GetColor() const = 0;
  virtual void SetColor(Color value) = 0;

  // Empty stands for the default font, and for plain letters.
  const Shared<Font>& GetFont() const { return font; }
  void SetFont(const Shared<Font>& value) { Change(font, value); }
  const Shared<FontMaterial>& GetFontMaterial() const { return material; }
  void SetFontMaterial(const Shared<FontMaterial>& value) { Change(material, value); }

  const TextStyle& Style() const { return style; }
  void SetStyle(const TextStyle& value) { Change(style, value); }

  // The letters as they stand in the label's rectangle now.
  const TextLayout& Layout();
  // Whether the text, shrunk as far as it may be, leaves the rectangle or is cut short.
  bool Overflows() { return Layout().Overflows(); }

 protected:
  ~TextLabel() = default;

  // Measured, but not yet arranged.
  TextLayout& Measured();

  std::string text;
  Shared<Font> font;
  Shared<FontMaterial> material;
  TextStyle style;

 private:
  virtual Vec2 BoxSize() const = 0;
  virtual void OnTextChanged() {}

  void Change(auto& setting, const auto& value) {
    if (setting == value) return;
    setting = value;
    OnTextChanged();
  }

  TextLayout layout;
};

}  // namespace tilehaven::engine

// The entries for the field table of a class that derives from TextLabel.
#define TEXT_LABEL_FIELDS                                                                                           \
  FIELD(text), FIELD(font), FIELD(material), FIELD_AS(style.size, "size"), FIELD_AS(style.minSize, "minSize"),      \
      FIELD_AS(style.fit, "fit"), FIELD_AS(style.align, "align"), FIELD_AS(style.valign, "valign"),                 \
      FIELD_AS(style.wrap, "wrap"), FIELD_AS(style.richText, "richText"), FIELD_AS(style.lineHeight, "lineHeight"), \
      FIELD_AS(style.spacing, "spacing")
