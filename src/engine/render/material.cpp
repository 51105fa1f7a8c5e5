/*
 * Lists the texture, colours, gloss and lighting switch of Material in its class definition.
 */
#include "engine/render/material.h"

namespace tilehaven::engine {

DEFINE_CLASS(Material, "Material", FIELD(texture), FIELD(color), FIELD(frontColor), FIELD(gloss), FIELD(lit));

}  // namespace tilehaven::engine
