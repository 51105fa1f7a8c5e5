// The draw list of one view. It cuts shapes to their clips and masks itself, so that neither ends a batch or needs a
// stencil buffer, and a mask's edge is as smooth as its sprite.
#pragma once

#include <array>
#include <glm/mat3x3.hpp>
#include <vector>

#include "engine/render/pipeline/batcher.h"
#include "engine/render/pipeline/slices.h"
#include "engine/render/pipeline/texture_store.h"
#include "engine/render/pipeline/view.h"

namespace tilehaven::engine {

class ShapePainter final : public DrawList {
 public:
  ShapePainter(TextureStore& textures, Batcher& batcher) : textures(textures), batcher(batcher) {}

  void Begin(const View& newView);

  const Camera* ViewCamera() const override { return view.camera.Get(); }
  void BeginGroup(SortKey key) override;
  void SetTransform(const Mat4& localToWorld) override;
  void AddPolygon(const Paint& paint, std::span<const Corner> corners) override;
  void PushClip(const Rect& area) override;
  void PushMask(const Sprite& sprite, const Rect& area, float borderScale) override;
  void PopClip() override;

 private:
  struct Polygon;

  struct Clip {
    // From x, y and w of clip space to the plane of the area.
    glm::mat3 toLocal;
    Rect area;
    // These two for a mask only.
    Placement mask;
    Slices slices;
  };

  void AddMasked(DrawState state, const Polygon& polygon, const Clip& clip);

  TextureStore& textures;
  Batcher& batcher;
  View view;
  Mat4 localToClip{1};
  std::vector<Clip> clips;
};

}  // namespace tilehaven::engine
