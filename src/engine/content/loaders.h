// How the catalogue turns files into assets. Each folder adds its own to `Registries::loaders`.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflected.h"
#include "base/shared.h"
#include "platform/bytes.h"

namespace tilehaven::engine {

class Asset;
class XmlElement;

// A file of the content folder or of a bundle. A copy can be kept, to read it later.
struct ContentFile {
  // Throws when the file cannot be read. An asset may hold the bytes: they are shared with the store of kept files.
  platform::SharedBytes Read() const;
  // The file of the same name with another extension, such as ".border".
  std::optional<platform::SharedBytes> ReadBeside(std::string_view extension) const;

  // Within the content: "art/theme/panel.png".
  std::string path;
  std::function<std::optional<platform::SharedBytes>(const std::string& path)> source;
};

struct Loaders {
  // Gives what the file holds, such as a sprite and its texture; a load takes the first of the class that it wants.
  // Those left without a name get the file's. Throws for a file that it cannot use.
  using FileLoader = std::function<std::vector<Shared<Asset>>(const ContentFile&)>;
  // The attributes "address", "labels" and "resident" are the catalogue's.
  using ElementLoader = std::function<Shared<Asset>(const XmlElement&)>;

  struct ElementForm {
    const ClassInfo* assetClass;
    ElementLoader load;
  };

  // The extension has its dot: ".png".
  void AddFile(std::string extension, FileLoader load) { files[std::move(extension)] = std::move(load); }
  // For an asset whose element is more than a list of its fields.
  void AddElement(std::string name, const ClassInfo& assetClass, ElementLoader load) {
    elements[std::move(name)] = {&assetClass, std::move(load)};
  }

  std::map<std::string, FileLoader, std::less<>> files;
  std::map<std::string, ElementForm, std::less<>> elements;
  // The component that takes those attributes of an <Object> that are not the object's own; it is added on demand.
  const ClassInfo* implicitComponent = nullptr;
};

}  // namespace tilehaven::engine
