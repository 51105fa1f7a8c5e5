// Sets the fields of any class with a table from XML: an attribute for each field, a child element for what does not
// fit in one. docs/content.md lists the forms.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/class_registry.h"
#include "base/type_info.h"
#include "engine/content/asset.h"
#include "engine/content/xml_element.h"
#include "engine/scene/scene_object.h"

namespace tilehaven::engine {

// The base of a custom field type that reads a child element in a way of its own. An attribute still goes to Parse.
class ElementType : public Type {
 public:
  virtual void Read(const XmlElement& element, void* value) const = 0;

 protected:
  constexpr ElementType() : Type(TypeKind::Custom) {}
};

class FieldReader {
 public:
  using Finder = std::function<Handle<SceneObject>(std::string_view path)>;

  // A reference that the finder does not know is taken as the address of a template.
  explicit FieldReader(Finder findObject = {}) : findObject(std::move(findObject)) {}

  // Attributes and children named in `skip` are the caller's. Throws ContentError.
  void Read(const XmlElement& element, const ClassInfo& info, void* object,
            const std::vector<std::string_view>& skip = {}) const;
  void Read(const XmlElement& element, Reflected& object, const std::vector<std::string_view>& skip = {}) const {
    Read(element, object.GetClass(), AddressOf(object), skip);
  }
  // One field; "a.b" names a field of a nested record.
  void ReadAttribute(const XmlElement& element, const XmlAttribute& attribute, const ClassInfo& info,
                     void* object) const;
  // One value from the text of an attribute. Unlike Type::Parse it knows addresses, references and lists. Throws Error.
  void ReadText(std::string_view text, const Type& type, void* value) const;
  // An asset of the class, or of the form in Registries::loaders. It is not enabled yet.
  Shared<Asset> ReadAsset(const XmlElement& element, const ClassInfo& assetClass,
                          const std::vector<std::string_view>& skip = {}) const;

 private:
  void ReadElement(const XmlElement& element, const Type& type, void* value, std::string_view skip = {}) const;
  void ReadItems(const XmlElement& element, const ListType& type, void* list, std::string_view skip) const;
  void ReadEntries(const XmlElement& element, const MapType& type, void* map, std::string_view skip) const;
  Shared<Asset> ReadAssetInPlace(const XmlElement& element, const ClassInfo& wanted, std::string_view skip) const;
  void ReadCall(std::string_view text, void* call) const;
  Entity* FindTarget(std::string_view path, const ClassInfo& targetClass) const;

  Finder findObject;
};

// By its full name, or by any dotted end of it that only one class has. Null for none; throws Error for several.
const ClassInfo* FindClass(const ClassRegistry& registry, std::string_view name);
// The class that the element is named after. Fails there when there is none; `kind` is "component", "action"...
const ClassInfo& ClassOf(const XmlElement& element, const ClassRegistry& registry, std::string_view kind);
// The class of the asset that an element of this name describes, or null.
const ClassInfo* FindAssetClass(std::string_view elementName);

// The items of a text such as "gems, chips".
std::vector<std::string> SplitList(std::string_view text);

}  // namespace tilehaven::engine
