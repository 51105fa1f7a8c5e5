// The textures on the graphics card. Each is uploaded when it is first drawn and freed once its asset is gone. Small
// sprites share atlas pages, so that they batch.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/pipeline/shelf_packer.h"
#include "engine/render/texture.h"

namespace tilehaven::engine {

// Where a texture's pixels lie.
struct Placement {
  Vec2 Map(Vec2 uv) const { return origin + uv * scale; }

  uint32_t texture = 0;
  // Pictures are stored top row first.
  Vec2 origin{0, 1};
  Vec2 scale{1, -1};
  bool isAlpha = false;
  // Never set on an atlas page, where one batch is worth more than the blending saved.
  bool isOpaque = false;
};

class TextureStore {
 public:
  TextureStore() = default;
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;

  // Null gives plain white. A placement is good until the next Sweep.
  Placement Place(const Texture* texture);
  uint32_t FramebufferOf(const RenderTexture& texture);

  // Between frames: frees what is no longer held, and starts the atlas afresh when it has grown too large.
  void Sweep();
  // Before drawing: uploads what was written to alpha textures.
  void Refresh();
  // Rises whenever a texture's name that shapes were given may come to stand for other pixels: such a texture freed, or
  // the atlas started afresh. A target that was only drawn into does not count.
  int64_t Generation() const { return generation; }

 private:
  struct Entry {
    Handle<const Texture> source;
    Placement placement;
    bool onPage = false;
    bool placed = false;
    int64_t version = -1;
    uint32_t framebuffer = 0;
    uint32_t depthBuffer = 0;
  };

  struct Page {
    uint32_t texture;
    ShelfPacker room;
  };

  Entry& EntryOf(const Texture& texture);
  Entry Upload(const Texture& texture);
  Placement PutOnPage(const Bitmap& premultiplied);
  void DropPages();
  void Free(const Entry& entry);

  std::unordered_map<int64_t, Entry> entries;
  std::vector<Page> pages;
  Placement white;
  int64_t generation = 0;
};

}  // namespace tilehaven::engine
