// Sets the fields of any class with a table from XML: an attribute for each field, a child element for what does not
// fit in one. docs/content.md lists the forms.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "base/class_registry.h"
#include "base/type_info.h"
#include "engine/canvas/placement.h"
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
  // The child elements alone, as Read reads them after the attributes.
  void ReadChildren(const XmlElement& element, const ClassInfo& info, void* object,
                    const std::vector<std::string_view>& skip = {}) const;
  // One field; "a.b" names a field of a nested record.
  void ReadAttribute(const XmlElement& element, const XmlAttribute& attribute, const ClassInfo& info,
                     void* object) const;
  // The same for a name without a dot, whose field the caller has found.
  void ReadAttribute(const XmlElement& element, const XmlAttribute& attribute, const Field& field, void* object) const;
  // One value from the text of an attribute. Unlike Type::Parse it knows addresses, references and lists. Throws Error.
  void ReadText(std::string_view text, const Type& type, void* value) const;
  // An asset of the class, or of the form in Registries::loaders. It is not enabled yet.
  Shared<Asset> ReadAsset(const XmlElement& element, const ClassInfo& assetClass,
                          const std::vector<std::string_view>& skip = {}) const;

 private:
  void ReadValue(const XmlAttribute& attribute, const Field& field, void* object) const;
  void ReadElement(const XmlElement& element, const Type& type, void* value, std::string_view skip = {}) const;
  void ReadItems(const XmlElement& element, const ListType& type, void* list, std::string_view skip) const;
  void ReadEntries(const XmlElement& element, const MapType& type, void* map, std::string_view skip) const;
  Shared<Asset> ReadAssetInPlace(const XmlElement& element, const ClassInfo& wanted, std::string_view skip) const;
  void ReadCall(std::string_view text, void* call) const;
  Entity* FindTarget(std::string_view path, const ClassInfo& targetClass) const;

  Finder findObject;
};

// A value parsed once from a text that alone decides it, so that a build done again sets it without parsing.
class KeptValue {
 public:
  // Empty where reading the text may give another value another time: assets, references, addresses, palette
  // colours, dates, lists and optional values among them. Throws as ReadText.
  static std::optional<KeptValue> Of(std::string_view text, const Type& type);
  // Sets what ReadText of the same text sets.
  void SetIn(void* value) const;

 private:
  // The x and y that two numbers give a Vec3, which keeps its z.
  struct Plane {
    Vec2 xy;
  };
  // An enum keeps its number.
  using Value = std::variant<bool, int32_t, int64_t, float, double, std::string, Vec2, Vec3, Vec4, Quat, Rect, Color,
                             Anchors, Insets, Plane>;

  KeptValue(const Type& type, Value value) : type(&type), value(std::move(value)) {}

  const Type* type;
  Value value;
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
