/*
 * Turns textures into GL objects on first use and remembers them by instance id. Place and
 * FramebufferOf both go through EntryOf, which calls Upload for an id it does not know; Upload
 * picks a page, a texture of its own or a bare render target by the texture's type and size. Alpha
 * textures get only storage there, and Refresh fills them. Sweep invalidates placements, so it has
 * to run before a frame's shapes are gathered, and Refresh after that but before they are drawn.
 */
#include "engine/render/pipeline/texture_store.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

#include "engine/render/sprite.h"

namespace tilehaven::engine {
namespace {

constexpr int PAGE_SIDE = 2048;
constexpr size_t MOST_PAGES = 6;
constexpr int PAGE_LEVELS = 4;
// One pixel of the smallest level. Cells are padded by it and aligned to it, so no level mixes two of them.
constexpr int GUTTER = 1 << (PAGE_LEVELS - 1);
constexpr PixelSize LARGEST_ON_PAGE{640, 400};

// Leaves the new texture bound, which Upload relies on when it writes pixels and builds mipmaps
// straight afterwards.
GLuint MakeTexture(GLenum format, int width, int height, int levels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, levels, format, width, height);
  // Blending two levels doubles the cost in software, and blurs tile faces.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void WriteLevel(int level, int x, int y, const Bitmap& bitmap) {
  glTexSubImage2D(GL_TEXTURE_2D, level, x, y, bitmap.Width(), bitmap.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                  bitmap.Pixels().data());
}

// Tells whether the picture is opaque.
bool Premultiply(Bitmap& bitmap) {
  bool opaque = true;
  for (Pixel& pixel : bitmap.Pixels()) {
    if (pixel.a == 255) continue;
    opaque = false;
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255, which is 100.
    pixel.r = (pixel.r * pixel.a + 127) / 255;
    pixel.g = (pixel.g * pixel.a + 127) / 255;
    pixel.b = (pixel.b * pixel.a + 127) / 255;
  }
  return opaque;
}

// With its outermost pixels drawn out across the gutter.
Bitmap Padded(const Bitmap& bitmap) {
  // Rounds up to whole gutters and adds one on either side: a length of 10 becomes 16 + 16 = 32.
  const auto padded = [](int length) { return (length + GUTTER - 1) / GUTTER * GUTTER + 2 * GUTTER; };
  Bitmap cell(padded(bitmap.Width()), padded(bitmap.Height()));
  for (int y = 0; y < cell.Height(); ++y) {
    const std::span<const Pixel> from = bitmap.Row(std::clamp(y - GUTTER, 0, bitmap.Height() - 1));
    const std::span<Pixel> to = cell.Row(y);
    std::fill_n(to.begin(), GUTTER, from.front());
    // The last pixel also fills what the rounding added, so the right side may be padded by more
    // than one gutter.
    std::fill(std::copy(from.begin(), from.end(), to.begin() + GUTTER), to.end(), from.back());
  }
  return cell;
}

// Averages blocks of two by two, with 2 added for rounding. It would drop the last row or column
// of an odd size, but cells are multiples of the gutter and so halve evenly down to the smallest
// level.
Bitmap Halved(const Bitmap& bitmap) {
  Bitmap half(bitmap.Width() / 2, bitmap.Height() / 2);
  for (int y = 0; y < half.Height(); ++y) {
    const Pixel* upper = bitmap.Row(2 * y).data();
    const Pixel* lower = bitmap.Row(2 * y + 1).data();
    for (Pixel& pixel : half.Row(y)) {
      pixel.r = (upper[0].r + upper[1].r + lower[0].r + lower[1].r + 2) / 4;
      pixel.g = (upper[0].g + upper[1].g + lower[0].g + lower[1].g + 2) / 4;
      pixel.b = (upper[0].b + upper[1].b + lower[0].b + lower[1].b + 2) / 4;
      pixel.a = (upper[0].a + upper[1].a + lower[0].a + lower[1].a + 2) / 4;
      upper += 2;
      lower += 2;
    }
  }
  return half;
}

}  // namespace

TextureStore::~TextureStore() {
  for (const auto& [id, entry] : entries) Free(entry);
  DropPages();
}

Placement TextureStore::Place(const Texture* texture) {
  if (texture) {
    Entry& entry = EntryOf(*texture);
    // From now on shapes may carry this texture's name, so freeing it has to raise the generation.
    entry.placed = true;
    return entry.placement;
  }
  if (!white.texture) {
    white = PutOnPage(Bitmap(1, 1, Pixel::From(Color::White())));
    // With no scale, every uv lands on the same white spot, whatever the shape's coordinates are.
    white.scale = Vec2(0);
  }
  return white;
}

uint32_t TextureStore::FramebufferOf(const RenderTexture& texture) {
  Entry& entry = EntryOf(texture);
  // The framebuffer and its depth buffer are made once and live as long as the entry. A known one
  // is returned without being bound.
  if (entry.framebuffer) return entry.framebuffer;
  glGenRenderbuffers(1, &entry.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, entry.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.Width(), texture.Height());
  glGenFramebuffers(1, &entry.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.placement.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, entry.depthBuffer);
  return entry.framebuffer;
}

void TextureStore::Sweep() {
  // Seven pages are too many. The check runs only here, so a single frame may go further beyond
  // the limit.
  const bool startAfresh = pages.size() > MOST_PAGES;
  std::erase_if(entries, [&](const auto& item) {
    const Entry& entry = item.second;
    if (!entry.source) Free(entry);
    // Entries on a page must go together with the pages, or they would keep naming deleted
    // textures. Sprites still in use are uploaded again when they are next placed.
    return !entry.source || (startAfresh && entry.onPage);
  });
  if (startAfresh) DropPages();
}

void TextureStore::Refresh() {
  for (auto& [id, entry] : entries) {
    if (!entry.placement.isAlpha) continue;
    const Handle<const AlphaTexture> source = entry.source.As<const AlphaTexture>();
    // An entry's version starts at -1 and then follows the source, so a texture that was not
    // written to since the last upload costs nothing here.
    if (!source || source->Version() == entry.version) continue;
    entry.version = source->Version();
    glBindTexture(GL_TEXTURE_2D, entry.placement.texture);
    // Rows of single bytes need not be a multiple of four long, which is what GL expects by
    // default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source->Width(), source->Height(), GL_RED, GL_UNSIGNED_BYTE,
                    source->Values().data());
  }
}

TextureStore::Entry& TextureStore::EntryOf(const Texture& texture) {
  // References into an unordered_map survive later insertions, so callers may hold on to the entry
  // while others are added.
  const auto known = entries.find(texture.InstanceId());
  return known != entries.end() ? known->second : entries.emplace(texture.InstanceId(), Upload(texture)).first->second;
}

TextureStore::Entry TextureStore::Upload(const Texture& texture) {
  const int width = texture.Width();
  const int height = texture.Height();
  if (dynamic_cast<const AlphaTexture*>(&texture)) {
    return {texture, {.texture = MakeTexture(GL_R8, width, height, 1), .isAlpha = true}};
  }
  const auto* sprite = dynamic_cast<const Sprite*>(&texture);
  // What is neither alpha nor sprite is drawn into by GL, whose first row is the bottom one, so
  // its uv is not flipped.
  if (!sprite) return {texture, {MakeTexture(GL_RGBA8, width, height, 1), Vec2(0), Vec2(1)}};

  Bitmap pixels = sprite->Pixels();
  const bool opaque = Premultiply(pixels);
  if (width <= LARGEST_ON_PAGE.width && height <= LARGEST_ON_PAGE.height) return {texture, PutOnPage(pixels), true};

  const GLuint own =
      MakeTexture(GL_RGBA8, width, height, std::bit_width(static_cast<unsigned>(std::max(width, height))));
  WriteLevel(0, 0, 0, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  return {texture, {.texture = own, .isOpaque = opaque}};
}

Placement TextureStore::PutOnPage(const Bitmap& premultiplied) {
  Bitmap cell = Padded(premultiplied);
  // Tries the pages in order and adds one when all are full. The loop ends because an empty page
  // has room for the largest cell that comes here, 656 by 416.
  for (size_t i = 0;; ++i) {
    if (i == pages.size()) {
      pages.push_back({MakeTexture(GL_RGBA8, PAGE_SIDE, PAGE_SIDE, PAGE_LEVELS), ShelfPacker(PAGE_SIDE)});
    }
    const std::optional<ShelfPacker::Spot> spot = pages[i].room.Take(cell.Width(), cell.Height());
    if (!spot) continue;

    glBindTexture(GL_TEXTURE_2D, pages[i].texture);
    for (int level = 0; level < PAGE_LEVELS; ++level) {
      if (level > 0) cell = Halved(cell);
      // Spots are sums of cell sizes and so multiples of 8, which makes the shifts exact: x = 48
      // lies at 24, 12 and 6 on the smaller levels.
      WriteLevel(level, spot->x >> level, spot->y >> level, cell);
    }
    // Rows run downwards on the page, so the bottom edge has the larger y. A picture 10 high in a
    // cell at y = 0 runs from 18 up to 8, hence the negative extent.
    const Vec2 bottomLeft(spot->x + GUTTER, spot->y + GUTTER + premultiplied.Height());
    const Vec2 extent(premultiplied.Width(), -premultiplied.Height());
    return {pages[i].texture, bottomLeft / float{PAGE_SIDE}, extent / float{PAGE_SIDE}};
  }
}

void TextureStore::DropPages() {
  ++generation;
  for (const Page& page : pages) glDeleteTextures(1, &page.texture);
  pages.clear();
  // The white pixel lay on a page too; clearing it makes Place put it on a new one.
  white = {};
}

void TextureStore::Free(const Entry& entry) {
  // A page's texture is shared, so an entry on it owns nothing that could be deleted here.
  if (entry.onPage) return;
  if (entry.placed) ++generation;
  // GL ignores the name 0, so entries that never had a framebuffer need no check.
  glDeleteFramebuffers(1, &entry.framebuffer);
  glDeleteRenderbuffers(1, &entry.depthBuffer);
  glDeleteTextures(1, &entry.placement.texture);
}

}  // namespace tilehaven::engine
