// Turns meshes into lit triangles on the processor, so that a whole table of tiles is one draw call. It smooths their
// edges with a fringe: a strip one pixel wide that fades outward from the outline. On a software rasteriser that costs
// a fraction of multisampling.
#pragma once

#include <vector>

#include "engine/render/pipeline/batcher.h"
#include "engine/render/pipeline/mesh.h"
#include "engine/render/pipeline/texture_store.h"
#include "engine/render/pipeline/view.h"

namespace tilehaven::engine {

class MeshPainter {
 public:
  MeshPainter(TextureStore& textures, Batcher& batcher) : textures(textures), batcher(batcher) {}

  // The view has a camera.
  void Add(const MeshRenderer& renderer, const View& view);

 private:
  struct KnownMesh {
    MeshShape shape;
    Vec3 size;
    float bevel;
    Mesh mesh;
  };

  const Mesh& MeshOf(const MeshRenderer& renderer);
  Bounds Project(const Mesh& mesh, const Mat4& localToClip);
  void FindVisibleFaces(const Mesh& mesh, float winding);
  void Light(const Mesh& mesh, const MeshRenderer& renderer, const View& view, const Placement& placement);
  void BuildFringe(const Mesh& mesh, const View& view, float winding, float distance);

  TextureStore& textures;
  Batcher& batcher;
  const Material plainMaterial{};
  std::vector<KnownMesh> meshes;

  // Of the mesh at hand.
  std::vector<Vertex> vertices;
  std::vector<uint8_t> faceIsVisible;
  std::vector<uint16_t> triangles;
  std::vector<Vertex> fringe;
  std::vector<uint16_t> fringeTriangles;
};

}  // namespace tilehaven::engine
