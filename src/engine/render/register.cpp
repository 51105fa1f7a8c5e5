/*
 * Enters the render components, the material asset and the picture loaders into the registries.
 */
#include "engine/render/register.h"

#include "engine/registries.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace tilehaven::engine {
namespace {

std::vector<Shared<Asset>> LoadSprite(const ContentFile& file) {
  const auto sprite = MakeShared<Sprite>(file.Read());
  // The border is optional: without a file beside the picture it stays zero, and slicing then
  // yields a single stretched piece.
  if (const auto border = file.ReadBeside(".border")) sprite->SetBorder(ParseAs<Vec4>(border->View()));
  return {sprite};
}

}  // namespace

void RegisterRender(Registries& registries) {
  registries.components.Add<Camera, MeshRenderer, SpriteRenderer>();
  registries.assets.Add<Material>();
  for (const char* extension : {".png", ".jpg"}) registries.loaders.AddFile(extension, LoadSprite);
}

}  // namespace tilehaven::engine
