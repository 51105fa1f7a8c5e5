/*
 * Defines MeshRenderer's fields and settles which texture it shows.
 */
#include "engine/render/mesh_renderer.h"

namespace tilehaven::engine {

DEFINE_CLASS(MeshRenderer, "MeshRenderer", FIELD(shape), FIELD(size), FIELD(bevel), FIELD(color), FIELD(material),
             FIELD(texture));

void MeshRenderer::SetMaterial(Shared<Material> value) {
  material = std::move(value);
  // MainTexture prefers this one, so keeping it would hide the new material's texture.
  texture = nullptr;
}

Shared<Texture> MeshRenderer::MainTexture() const { return texture || !material ? texture : material->texture; }

}  // namespace tilehaven::engine
