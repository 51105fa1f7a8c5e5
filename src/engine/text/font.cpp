/*
 * Finds the default font and opens typefaces on demand, with a fallback at each step so that
 * callers need no failure path.
 */
#include "engine/text/font.h"

#include "base/log.h"
#include "base/run_state.h"
#include "engine/content/catalog.h"
#include "engine/text/font_face.h"

namespace tilehaven::engine {
namespace {

struct DefaultFont {
  Shared<Font> font;
};

}  // namespace

DEFINE_CLASS(Font, "Font");
DEFINE_CLASS(FontMaterial, "FontMaterial", FIELD(weight), FIELD(top), FIELD(bottom), FIELD(outline),
             FIELD(outlineColor), FIELD(shadowColor), FIELD(shadowOffset), FIELD(shadowBlur));

const Font& Font::Default() {
  Shared<Font>& font = PerRun<DefaultFont>().font;
  if (!font) font = PerRun<Catalog>().FindNow<Font>(DEFAULT_ADDRESS);
  if (!font) {
    // Its reader has nothing to give, but Default can still return a reference. It is kept for the
    // run, so the catalog is not searched again.
    font = MakeShared<Font>(ContentFile{std::string(DEFAULT_ADDRESS), [](const std::string&) { return std::nullopt; }});
  }
  return *font;
}

const std::shared_ptr<FontFace>& Font::Face() const {
  if (face) return face;
  try {
    face = std::make_shared<FontFace>(file.Read());
  } catch (const Error& error) {
    log::Warning("Cannot use the font {0}: {1}", file.path, error.what());
    // Kept like a good one, so later calls neither read nor warn again.
    face = std::make_shared<FontFace>();
  }
  return face;
}

}  // namespace tilehaven::engine
