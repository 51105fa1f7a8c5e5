/*
 * Places each rectangle at the end of the least tall shelf that has room for it, or opens a new
 * shelf after the others.
 */
#include "engine/render/pipeline/shelf_packer.h"

namespace tilehaven::engine {

std::optional<ShelfPacker::Spot> ShelfPacker::Take(int width, int height) {
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves) {
    if (shelf.height >= height && shelf.used + width <= side && (!best || shelf.height < best->height)) best = &shelf;
  }
  // For a height of 20 a shelf of 30 will do, but one of 31 is used only when no new shelf fits.
  const bool wasteful = !best || best->height * 2 > height * 3;
  if (wasteful && width <= side && usedHeight + height <= side) {
    best = &shelves.emplace_back(Shelf{usedHeight, height, 0});
    usedHeight += height;
  }
  if (!best) return std::nullopt;
  best->used += width;
  return Spot{best->used - width, best->y};
}

}  // namespace tilehaven::engine
