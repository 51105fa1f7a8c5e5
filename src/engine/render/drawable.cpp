/*
 * Lists the two sorting fields of Drawable in its class definition.
 */
#include "engine/render/drawable.h"

namespace tilehaven::engine {

DEFINE_CLASS(Drawable, "Drawable", FIELD(sortingLayer), FIELD(sortingOrder));

}  // namespace tilehaven::engine
