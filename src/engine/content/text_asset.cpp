/*
 * Registers the text asset class, with its text as the one field.
 */
#include "engine/content/text_asset.h"

namespace tilehaven::engine {

DEFINE_CLASS(TextAsset, "TextAsset", FIELD(text));

}  // namespace tilehaven::engine
