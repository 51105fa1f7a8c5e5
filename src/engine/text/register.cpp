#include "engine/text/register.h"

#include "engine/registries.h"
#include "engine/text/debug_console.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"
#include "engine/text/label_3d.h"
#include "engine/text/toast.h"

namespace tilehaven::engine {

void RegisterText(Registries& registries) {
  registries.components.Add<DebugConsole, InputField, Label, Label3D, Toast>();
  registries.assets.Add<FontMaterial>();
  for (const char* extension : {".otf", ".ttc", ".ttf"}) {
    registries.loaders.AddFile(
        extension, [](const ContentFile& file) { return std::vector<Shared<Asset>>{MakeShared<Font>(file)}; });
  }
}

}  // namespace tilehaven::engine
