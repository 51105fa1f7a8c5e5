/*
 * Defines Asset's class information, with the name as its one field.
 */
#include "engine/content/asset.h"

namespace tilehaven::engine {

DEFINE_CLASS(Asset, "Asset", FIELD(name));

}  // namespace tilehaven::engine
