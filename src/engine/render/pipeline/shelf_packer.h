// Hands out room on a square page, in rows of things of about one height. Nothing is given back.
#pragma once

#include <optional>
#include <vector>

namespace tilehaven::engine {

class ShelfPacker {
 public:
  struct Spot {
    int x, y;
  };

  explicit ShelfPacker(int side) : side(side) {}

  std::optional<Spot> Take(int width, int height);

 private:
  struct Shelf {
    int y, height, used;
  };

  int side;
  int usedHeight = 0;
  std::vector<Shelf> shelves;
};

}  // namespace tilehaven::engine
