/*
 * Fills the fields of reflected objects from XML, guided by the type of each field. Read takes the
 * attributes and then the children; an attribute ends in ReadText, while a child goes through
 * ReadElement, which chooses by the kind of the type and comes back to Read for a nested record.
 * Most steps run inside Blame of the element being read, so that an error is tied to it. Class
 * names, custom types, loaders and the catalogue are looked up through PerRun, so a reader holds
 * nothing but its finder. KeptValue stands beside this path, for texts whose value depends on
 * nothing else.
 */
#include "engine/content/field_reader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

#include "base/format.h"
#include "base/run_state.h"
#include "base/text.h"
#include "base/words.h"
#include "engine/content/asset_ref.h"
#include "engine/registries.h"
#include "engine/scene/component.h"
#include "engine/scene/method_call.h"

namespace tilehaven::engine {
namespace {

// Every dotted end of every name, made once for each registry, since a search of the whole registry for each short
// name took a quarter of the reading of the flow graphs. It is made again when a name is not found and classes have
// been added since.
struct ShortNames {
  struct Ending {
    const ClassInfo* first = nullptr;
    // A second class of the same ending, which makes the name ambiguous.
    const ClassInfo* second = nullptr;
  };
  using Endings = std::unordered_map<std::string_view, Ending>;

  // Until the first search that the registry cannot answer by a full name, `endings` is null, and
  // Find answers as for an unknown name.
  struct Index {
    const Ending* Find(std::string_view name) const {
      if (!endings) return nullptr;
      const auto ending = endings->find(name);
      return ending != endings->end() ? &ending->second : nullptr;
    }

    // The size of the registry when `endings` was last made. While it has not changed, an unknown
    // name is refused without making the table again.
    size_t classCount = 0;
    // Shared with the list in EndingsOf, so the table lives on here after it is dropped there.
    std::shared_ptr<const Endings> endings;
  };

  std::unordered_map<const ClassRegistry*, Index> byRegistry;
};

// Each start of the application registers the same classes, which live as long as the process, and so their names.
std::shared_ptr<const ShortNames::Endings> EndingsOf(const std::vector<const ClassInfo*>& all) {
  // Guards `kept`, which the whole process shares. It is held while a table is made too, so two
  // threads that ask for the same classes make it once.
  static std::mutex mutex;
  static std::vector<std::pair<std::vector<const ClassInfo*>, std::shared_ptr<const ShortNames::Endings>>> kept;
  const std::lock_guard lock(mutex);
  for (const auto& [classes, endings] : kept) {
    if (classes == all) return endings;
  }
  auto endings = std::make_shared<ShortNames::Endings>();
  for (const ClassInfo* info : all) {
    const std::string_view name = info->Name();
    // "a.b.Lock" is entered as "b.Lock" and "Lock". The full name is left out, since FindClass
    // asks the registry for that first.
    for (size_t dot = name.find('.'); dot != name.npos; dot = name.find('.', dot + 1)) {
      // The key is a view into the name of the class, not a copy, so the class has to outlive the
      // table.
      ShortNames::Ending& ending = (*endings)[name.substr(dot + 1)];
      if (!ending.first) {
        ending.first = info;
      } else if (!ending.second) {
        // A third class is not noted: two are enough to refuse the name and to tell both in the
        // error.
        ending.second = info;
      }
    }
  }
  // A few registries, each filled the same way at every start; a test may fill others.
  constexpr size_t MOST_KEPT = 8;
  if (kept.size() == MOST_KEPT) kept.erase(kept.begin());
  kept.emplace_back(all, endings);
  return endings;
}

const Field& FieldOf(const ClassInfo& info, std::string_view name) {
  const Field* field = info.FindField(name);
  if (!field) throw Error(Format("{0} has no field \"{1}\"", info.ShortName(), name));
  return *field;
}

const Type& InnerType(const Type& type) {
  return type.kind == TypeKind::Nullable ? static_cast<const NullableType&>(type).Inner() : type;
}

// An optional value that is there is kept, so that an override changes only what it names.
void* InnerValue(const Type& type, void* value) {
  // For an optional without a value, Emplace makes one to read into, so the result can be written
  // to in either case.
  if (type.kind != TypeKind::Nullable) return value;
  const auto& nullable = static_cast<const NullableType&>(type);
  const void* inner = nullable.Get(value);
  return inner ? const_cast<void*>(inner) : nullable.Emplace(value);
}

// What a custom type is. A cast that fails walks the tree of classes, and most custom types are plain values, such as
// vectors and colours, that content gives by the thousand.
struct CustomForm {
  const AssetType* asset = nullptr;
  const ReferenceType* reference = nullptr;
  const ElementType* element = nullptr;
  bool isAddress = false;
};

struct CustomForms {
  std::unordered_map<const Type*, CustomForm> byType;
};

// Casts a type once in a run and remembers the outcome by its address. The reference stays good
// when more types are added, because an unordered_map does not move its entries.
const CustomForm& FormOf(const Type& type) {
  static const CustomForm plain;
  if (type.kind != TypeKind::Custom) return plain;
  const auto [form, isNew] = PerRun<CustomForms>().byType.try_emplace(&type);
  if (isNew) {
    form->second = {.asset = dynamic_cast<const AssetType*>(&type),
                    .reference = dynamic_cast<const ReferenceType*>(&type),
                    .element = dynamic_cast<const ElementType*>(&type),
                    .isAddress = dynamic_cast<const AddressType*>(&type) != nullptr};
  }
  return form->second;
}

// The class whose fields an element of this type sets, or null.
const ClassInfo* ClassWithin(const Type& type) {
  // An asset type counts only when it stands bare, while a record is also found inside an
  // optional. Lists, maps and plain values give null.
  if (const AssetType* asset = FormOf(type).asset) return &asset->TargetClass();
  const Type& inner = InnerType(type);
  return inner.kind == TypeKind::Record ? &static_cast<const RecordType&>(inner).Class() : nullptr;
}

bool HasAttributes(const XmlElement& element, std::string_view skip) { return element.HasAttributeBesides(skip); }

// Whether the element spells out fields, rather than wrapping items or an asset.
bool GivesFields(const XmlElement& element, const ClassInfo* info, std::string_view skip) {
  // One attribute besides `skip` is enough, whether or not the class has such a field; a wrong
  // name then fails where it is read.
  if (HasAttributes(element, skip)) return true;
  const std::string_view first = element.FirstChildName();
  // Only the first child is asked. If it names no field of the class, the children are taken for
  // items or for a wrapped asset.
  return info && !first.empty() && info->FindField(first);
}

// The value of an element that is only another way to write an attribute.
std::optional<std::string> PlainValue(const XmlElement& element, const ClassInfo* info, std::string_view skip) {
  // Both <size>4</size> and <size value="4"/> give "4". Without a result the caller has to read
  // the element as a record or an asset, or refuse it.
  if (element.HasChildren()) return std::nullopt;
  if (!HasAttributes(element, skip)) {
    std::string text = element.Text();
    // An empty element is an empty text for a plain type, but for a record or an asset it is one
    // that gives no fields.
    return text.empty() && info ? std::nullopt : std::optional(std::move(text));
  }
  // Where the class has a field called "value", the attribute sets that field and is not the whole
  // value.
  if (info && info->FindField("value")) return std::nullopt;
  std::optional<std::string> value = element.Attribute("value");
  if (value) element.AllowOnly({"value", skip});
  return value;
}

void RefuseText(const XmlElement& element) {
  if (!element.Text().empty()) element.Fail(Format("<{0}> cannot hold a text", element.Name()));
}

}  // namespace

// Types are told apart by the address of their TYPE_OF object, so a type not listed here, such as
// an optional of a listed one, ends in nullopt and is read afresh each time.
std::optional<KeptValue> KeptValue::Of(std::string_view text, const Type& type) {
  const auto keep = [&]<class T>(std::type_identity<T>) { return KeptValue(type, ParseAs<T>(text)); };
  if (&type == &TYPE_OF<bool>) return keep(std::type_identity<bool>());
  if (&type == &TYPE_OF<int32_t>) return keep(std::type_identity<int32_t>());
  if (&type == &TYPE_OF<int64_t>) return keep(std::type_identity<int64_t>());
  if (&type == &TYPE_OF<float>) return keep(std::type_identity<float>());
  if (&type == &TYPE_OF<double>) return keep(std::type_identity<double>());
  if (&type == &TYPE_OF<std::string>) return keep(std::type_identity<std::string>());
  if (&type == &TYPE_OF<Vec2>) return keep(std::type_identity<Vec2>());
  if (&type == &TYPE_OF<Vec4>) return keep(std::type_identity<Vec4>());
  if (&type == &TYPE_OF<Quat>) return keep(std::type_identity<Quat>());
  if (&type == &TYPE_OF<Rect>) return keep(std::type_identity<Rect>());
  if (&type == &TYPE_OF<Anchors>) return keep(std::type_identity<Anchors>());
  if (&type == &TYPE_OF<Insets>) return keep(std::type_identity<Insets>());
  if (&type == &TYPE_OF<Vec3>) {
    // Two numbers leave the z that the field has.
    std::array<std::string_view, 4> words;
    // "1 2" is kept as a Plane, and "1 2 3" as a whole Vec3. Other counts are left for ParseAs to
    // judge.
    if (SplitWords(Trim(text), words) != 2) return keep(std::type_identity<Vec3>());
    return KeptValue(type, Plane{Vec2(ParseAs<Vec3>(text))});
  }
  // A colour by name comes from the palette of the content.
  if (&type == &TYPE_OF<Color>) {
    if (!Trim(text).starts_with('#')) return std::nullopt;
    return keep(std::type_identity<Color>());
  }
  if (type.kind == TypeKind::Enum) {
    return KeptValue(type, static_cast<const EnumType&>(type).Table().Parse(text));
  }
  return std::nullopt;
}

void KeptValue::SetIn(void* to) const {
  // Enums must be dealt with before the visit: their number is held as an int64_t, and the visit
  // would write all eight bytes of it into a field that may be smaller.
  if (type->kind == TypeKind::Enum) return static_cast<const EnumType*>(type)->Set(to, std::get<int64_t>(value));
  // The casts below are unchecked, so `to` must point at a value of the very type that was given
  // to Of.
  std::visit(
      [&]<class T>(const T& kept) {
        if constexpr (std::is_same_v<T, Plane>) {
          // Setting "1 2" on a field that holds 5, 6, 7 leaves 1, 2, 7.
          static_cast<Vec3*>(to)->x = kept.xy.x;
          static_cast<Vec3*>(to)->y = kept.xy.y;
        } else {
          *static_cast<T*>(to) = kept;
        }
      },
      value);
}

std::vector<std::string> SplitList(std::string_view text) {
  // A blank text is a list without items, not a list of one empty item.
  if (IsBlank(text)) return {};
  std::vector<std::string> items = Split(text, ',');
  for (std::string& item : items) item = std::string(Trim(item));
  return items;
}

const ClassInfo* FindClass(const ClassRegistry& registry, std::string_view name) {
  // A full name wins, even when it is also the ending of another class.
  if (const ClassInfo* exact = registry.Find(name)) return exact;
  ShortNames::Index& index = PerRun<ShortNames>().byRegistry[&registry];
  const ShortNames::Ending* ending = index.Find(name);
  if (!ending) {
    // The table already covers a registry of this size, so making it again could not find the
    // name.
    if (registry.Size() == index.classCount) return nullptr;
    index.classCount = registry.Size();
    index.endings = EndingsOf(registry.All());
    ending = index.Find(name);
    if (!ending) return nullptr;
  }
  if (const ClassInfo* second = ending->second) {
    throw Error(Format("\"{0}\" may be {1} or {2}", name, ending->first->Name(), second->Name()));
  }
  return ending->first;
}

const ClassInfo& ClassOf(const XmlElement& element, const ClassRegistry& registry, std::string_view kind) {
  // An ambiguous name throws inside FindClass, hence the Blame; a name without a class comes back
  // as null and fails below.
  const ClassInfo* info = element.Blame([&] { return FindClass(registry, element.Name()); });
  if (!info) element.Fail(Format("unknown {0} \"{1}\"", kind, element.Name()));
  return *info;
}

const ClassInfo* FindAssetClass(std::string_view elementName) {
  const Registries& registries = PerRun<Registries>();
  // The forms of the loaders go before the classes, as they do in ReadAsset, so both take the same
  // name for the same thing.
  const auto form = registries.loaders.elements.find(elementName);
  return form != registries.loaders.elements.end() ? form->second.assetClass
                                                   : FindClass(registries.assets, elementName);
}

// Attributes are set first, so a child that names the same field has the last word; for a list it
// replaces the items that the attribute gave. Fields set before an error stay set.
void FieldReader::Read(const XmlElement& element, const ClassInfo& info, void* object,
                       const std::vector<std::string_view>& skip) const {
  const auto isSkipped = [&](std::string_view name) { return std::ranges::find(skip, name) != skip.end(); };
  RefuseText(element);
  for (const XmlAttribute& attribute : element.Attributes()) {
    if (!isSkipped(attribute.name)) ReadAttribute(element, attribute, info, object);
  }

  ReadChildren(element, info, object, skip);
}

void FieldReader::ReadChildren(const XmlElement& element, const ClassInfo& info, void* object,
                               const std::vector<std::string_view>& skip) const {
  const auto isSkipped = [&](std::string_view name) { return std::ranges::find(skip, name) != skip.end(); };
  // The first child for a list field clears it and the later ones add to it:
  // <tags>a</tags><tags>b</tags> leaves a and b. The set lasts for one call, so reading another
  // element into the same object starts its lists anew.
  std::set<const Field*> begunLists;
  for (const XmlElement& child : element.Children()) {
    if (isSkipped(child.Name())) continue;
    child.Blame([&] {
      const Field& field = FieldOf(info, child.Name());
      const Type& inner = InnerType(*field.type);
      if (inner.kind == TypeKind::List && !begunLists.insert(&field).second) {
        // ReadItems does not clear the list, unlike ReadElement, which is what lets a repeated
        // child add to it.
        ReadItems(child, static_cast<const ListType&>(inner), InnerValue(*field.type, field.In(object)), {});
      } else {
        ReadElement(child, *field.type, field.In(object));
      }
    });
  }
}

void FieldReader::ReadAttribute(const XmlElement& element, const XmlAttribute& attribute, const ClassInfo& info,
                                void* object) const {
  element.Blame([&] {
    const ClassInfo* holder = &info;
    std::string_view name = attribute.name;
    // Each turn takes one name off the front and steps into that record. For "frame.size.x"
    // `holder` and `object` move to frame and then to size, and "x" is left as the field to set.
    // An optional record on the way is made if it is empty.
    for (size_t dot; (dot = name.find('.')) != name.npos; name.remove_prefix(dot + 1)) {
      const Field& field = FieldOf(*holder, name.substr(0, dot));
      const Type& inner = InnerType(*field.type);
      // Only a record lies within the object itself, so a dotted name cannot reach into an asset
      // or a list.
      if (inner.kind != TypeKind::Record) throw Error(Format("\"{0}\" is not a record", field.name));
      holder = &static_cast<const RecordType&>(inner).Class();
      object = InnerValue(*field.type, field.In(object));
    }

    ReadValue(attribute, FieldOf(*holder, name), object);
  });
}

void FieldReader::ReadAttribute(const XmlElement& element, const XmlAttribute& attribute, const Field& field,
                                void* object) const {
  element.Blame([&] { ReadValue(attribute, field, object); });
}

void FieldReader::ReadValue(const XmlAttribute& attribute, const Field& field, void* object) const {
  // A ContentError passes unchanged, while a plain Error gets the name of the attribute in front,
  // because the steps below see only the text and the type.
  try {
    ReadText(attribute.value, *field.type, field.In(object));
  } catch (const ContentError&) {
    throw;
  } catch (const Error& error) {
    throw Error(Format("{0}: {1}", attribute.name, error.what()));
  }
}

void FieldReader::ReadText(std::string_view text, const Type& type, void* value) const {
  switch (type.kind) {
    case TypeKind::Nullable: {
      const auto& nullable = static_cast<const NullableType&>(type);
      // An empty text takes the value away from an optional, except from an optional string, for
      // which "" is a value like others.
      if (text.empty() && nullable.Inner().kind != TypeKind::String) return nullable.Clear(value);
      return ReadText(text, nullable.Inner(), nullable.Emplace(value));
    }
    case TypeKind::List: {
      const auto& list = static_cast<const ListType&>(type);
      // The text gives the whole list, so earlier items go. An item cannot hold a comma, since
      // SplitList cuts at each one.
      list.Clear(value, 0);
      for (const std::string& item : SplitList(text)) ReadText(item, list.Element(), list.Append(value));
      return;
    }
    case TypeKind::Record:
      // A method call is the one record with a text form of its own here; other records go on to
      // Parse.
      if (ClassWithin(type) == &MethodCall::Class()) return ReadCall(text, value);
      break;
    case TypeKind::Custom: {
      const CustomForm& form = FormOf(type);
      if (const AssetType* asset = form.asset) {
        // An empty text sets no asset, which is how an attribute removes one that was set before.
        return asset->Set(value, text.empty() ? nullptr : PerRun<Catalog>().LoadItem(text, asset->TargetClass()).asset);
      }
      if (const ReferenceType* reference = form.reference) {
        return reference->Set(value, FindTarget(text, reference->TargetClass()));
      }
      // The address is only checked to exist, and nothing is loaded. Parse below then takes the
      // text, and an empty one passes unchecked.
      if (form.isAddress && !text.empty() && !PerRun<Catalog>().HasAddress(text)) {
        throw Error(Format("unknown address \"{0}\"", text));
      }
      break;
    }
    default:
      break;
  }
  type.Parse(text, value);
}

Shared<Asset> FieldReader::ReadAsset(const XmlElement& element, const ClassInfo& assetClass,
                                     const std::vector<std::string_view>& skip) const {
  return element.Blame([&]() -> Shared<Asset> {
    const auto& forms = PerRun<Registries>().loaders.elements;
    auto form = forms.find(element.Name());
    // When the element bears the name of the class itself, its fields are read one by one below.
    // Under another name, such as that of a field, a form that makes this class is looked for and
    // goes first.
    if (form == forms.end() && FindAssetClass(element.Name()) != &assetClass) {
      form = std::ranges::find(forms, &assetClass, [](const auto& entry) { return entry.second.assetClass; });
    }
    if (form != forms.end()) return form->second.load(element);

    // The shared_ptr owns the new object before the cast, so it is freed if it turns out not to be
    // an asset.
    const auto asset = std::dynamic_pointer_cast<Asset>(std::shared_ptr<Reflected>(assetClass.Create()));
    if (!asset) throw Error(assetClass.Name() + " is not an asset");
    Read(element, *asset, skip);
    return asset;
  });
}

void FieldReader::ReadElement(const XmlElement& element, const Type& type, void* value, std::string_view skip) const {
  element.Blame([&] {
    // A custom type with its own Read comes before everything else, so the rules on plain text and
    // "value" do not touch it.
    if (const ElementType* custom = FormOf(type).element) return custom->Read(element, value);
    switch (type.kind) {
      case TypeKind::Nullable:
        return ReadElement(element, InnerType(type), InnerValue(type, value), skip);
      case TypeKind::List:
        // Cleared here and not in ReadItems, which ReadChildren also calls to add to a list
        // already begun.
        static_cast<const ListType&>(type).Clear(value, 0);
        return ReadItems(element, static_cast<const ListType&>(type), value, skip);
      case TypeKind::Map:
        return ReadEntries(element, static_cast<const MapType&>(type), value, skip);
      default:
        break;
    }

    const ClassInfo* info = ClassWithin(type);
    // Tried before the fields, so a record or an asset can be given by a text as well, such as the
    // address of an asset.
    if (const std::optional<std::string> text = PlainValue(element, info, skip)) return ReadText(*text, type, value);
    if (!info) element.Fail(Format("<{0}> takes a text or a \"value\"", element.Name()));
    if (type.kind == TypeKind::Record) return Read(element, *info, value, {skip});
    // Only an asset is left: ClassWithin found a class, records have returned, and an optional was
    // unwrapped above.
    static_cast<const AssetType&>(type).Set(value, ReadAssetInPlace(element, *info, skip));
  });
}

void FieldReader::ReadItems(const XmlElement& element, const ListType& type, void* list, std::string_view skip) const {
  const ClassInfo* info = ClassWithin(type.Element());
  // The element may itself be the one item: <points value="1 2"/> adds a single point, whereas
  // <names>a, b</names> adds two names, and without attributes or fields each child is an item.
  if (GivesFields(element, info, skip)) return ReadElement(element, type.Element(), type.Append(list), skip);
  // Items from the text come before those from the children when an element has both.
  for (const std::string& item : SplitList(element.Text())) ReadText(item, type.Element(), type.Append(list));
  for (const XmlElement& item : element.Children()) ReadElement(item, type.Element(), type.Append(list));
}

void FieldReader::ReadEntries(const XmlElement& element, const MapType& type, void* map, std::string_view skip) const {
  RefuseText(element);
  // The element gives the whole map, so entries from before do not stay.
  type.Clear(map);
  for (const XmlAttribute& entry : element.Attributes()) {
    if (entry.name != skip) ReadText(entry.value, type.Value(), type.Insert(map, entry.name));
  }
  for (const XmlElement& entry : element.Children()) {
    // The key comes from the attribute and not from the name of the child, so it may hold
    // characters that an XML name cannot. It is then passed as `skip`, or it would be read as a
    // field of the value.
    entry.Blame([&] { ReadElement(entry, type.Value(), type.Insert(map, entry.Required("key")), "key"); });
  }
}

Shared<Asset> FieldReader::ReadAssetInPlace(const XmlElement& element, const ClassInfo& wanted,
                                            std::string_view skip) const {
  // An item of a list may be named after its class; a field wraps the element that is.
  const ClassInfo* info = FindAssetClass(element.Name());
  // An element that neither names an asset class nor gives fields is a wrapper: <icon/> gives
  // null, and a single child named after an asset class is read in its place. The `skip` is
  // dropped there, as it belongs to the wrapper.
  if (const std::vector<XmlElement> children = element.Children(); !info && !GivesFields(element, &wanted, skip)) {
    if (children.empty()) return nullptr;
    if (children.size() == 1 && FindAssetClass(children[0].Name())) return ReadAssetInPlace(children[0], wanted, {});
  }
  // The name may choose a class derived from the wanted one, and that class is then the one read.
  if (info && !info->IsA(wanted)) element.Fail(Format("{0} is not a {1}", info->ShortName(), wanted.ShortName()));
  const Shared<Asset> asset = ReadAsset(element, info ? *info : wanted, {skip});
  // Comes last, once the fields are set, because ReadAsset hands the asset over not yet enabled.
  asset->OnEnable();
  return asset;
}

void FieldReader::ReadCall(std::string_view text, void* call) const {
  // Filled apart and moved to `call` at the end, so an error leaves the former call whole.
  // "hud/lock:Open(3)" gives the target "hud/lock", the method "Open" and the argument "3".
  MethodCall parsed;
  if (const size_t open = text.find('('); open != text.npos) {
    if (!text.ends_with(')')) throw Error(Format("\"{0}\" lacks its \")\"", text));
    // In that example `open` is 13 and the size 16, so one character is taken, without either
    // bracket.
    parsed.argument = text.substr(open + 1, text.size() - open - 2);
    text = text.substr(0, open);
  }
  // Searched for after the argument is cut off, so a colon in the argument does not count. The
  // last one splits, so the path may hold others.
  if (const size_t colon = text.rfind(':'); colon != text.npos) {
    parsed.target = static_cast<SceneObject*>(FindTarget(text.substr(0, colon), SceneObject::Class()));
    text.remove_prefix(colon + 1);
  }
  parsed.method = text;
  *static_cast<MethodCall*>(call) = std::move(parsed);
}

Entity* FieldReader::FindTarget(std::string_view path, const ClassInfo& targetClass) const {
  if (path.empty()) return nullptr;
  // The finder goes first, so an object it knows hides a template whose address is the same.
  Handle<SceneObject> object = findObject ? findObject(path) : nullptr;
  if (!object) object = PerRun<Catalog>().FindNow<SceneObject>(path);
  if (!object) throw Error(Format("unknown reference \"{0}\"", path));
  // If a SceneObject is itself of the wanted class, the object is the answer; otherwise its
  // component of that class is, and lacking one is an error.
  if (SceneObject::Class().IsA(targetClass)) return object.Get();
  const Handle<Component> component = object->Get(targetClass);
  if (!component) throw Error(Format("\"{0}\" has no {1}", path, targetClass.ShortName()));
  return component.Get();
}

}  // namespace tilehaven::engine
