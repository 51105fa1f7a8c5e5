#include "engine/content/object_builder.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/content/field_reader.h"
#include "engine/registries.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {

struct SceneRecipe {
  enum class Kind { Create, Name, SiblingIndex, ObjectField, ImplicitField, Component };
  enum class Pick { Implicit, Existing, Added };
  // A field that a replay sets from the value kept with the recipe, or reads afresh from its attribute.
  struct Write {
    const Field* field = nullptr;
    std::optional<KeptValue> kept;
    std::optional<XmlAttribute> attribute;
  };
  // Objects are numbered in the order in which they were made, the root first.
  struct Step {
    Kind kind;
    int object = 0;
    // The top object of the file, for the reads of the second round.
    int top = 0;
    std::optional<XmlElement> element;
    std::optional<XmlAttribute> attribute;
    std::string name;
    // A sibling index, or the place of a component that was there already.
    int32_t number = 0;
    Pick pick = Pick::Added;
    const ClassInfo* info = nullptr;
    // For the reads of fields, set as the recording reads them: the class whose fields `field` and `writes` name. A
    // replay whose object or component is of another class reads as the first build did.
    const ClassInfo* planned = nullptr;
    // The field and value of a single attribute; the attributes of a component, in order.
    const Field* field = nullptr;
    std::optional<KeptValue> kept;
    std::vector<Write> writes;
    bool hasChildren = false;
  };
  // A recording grows to thousands of steps, which are dear to move.
  std::deque<Step> steps;
  // For each object, the children and the components that the steps give it, so that a replay makes room at once.
  struct Room {
    size_t children = 0;
    size_t components = 0;
  };
  std::vector<Room> rooms;

  void CountRooms() {
    rooms.assign(1, {});
    std::vector<bool> hasImplicit(1, false);
    for (const Step& step : steps) {
      const auto object = static_cast<size_t>(step.object);
      if (step.kind == Kind::Create) {
        ++rooms[object].children;
        rooms.emplace_back();
        hasImplicit.push_back(false);
      } else if (step.kind == Kind::Component && step.pick == Pick::Added) {
        ++rooms[object].components;
      } else if (step.kind == Kind::ImplicitField || (step.kind == Kind::Component && step.pick == Pick::Implicit)) {
        // It may be there already; room for one more does no harm.
        if (!hasImplicit[object]) ++rooms[object].components;
        hasImplicit[object] = true;
      }
    }
  }
};

namespace {

// Includes can multiply a small file without end.
constexpr int MOST_LEVELS = 100;
constexpr int MOST_ELEMENTS = 20'000;

using Names = std::vector<std::string_view>;

Handle<SceneObject> FindShallowest(SceneObject& top, std::string_view name) {
  for (std::vector<SceneObject*> level{&top}, below; !level.empty(); level = std::exchange(below, {})) {
    SceneObject* found = nullptr;
    for (const SceneObject* object : level) {
      for (int i = 0; i < object->ChildCount(); ++i) {
        SceneObject* child = below.emplace_back(&object->ChildAt(i));
        if (child->Name() != name) continue;
        if (found) throw Error(Format("\"{0}\" may be {1} or {2}", name, found->Path(), child->Path()));
        found = child;
      }
    }
    if (found) return found;
  }
  return nullptr;
}

Handle<SceneObject> FindNearest(SceneObject& from, std::string_view name) {
  for (Handle<SceneObject> object = from; object; object = object->Parent()) {
    if (Handle<SceneObject> found = FindShallowest(*object, name)) return found;
  }
  return from.Root().Name() == name ? &from.Root() : nullptr;
}

// A path that starts with a name has that name looked up by `findFirst`.
Handle<SceneObject> Follow(std::string_view path, SceneObject& from, SceneObject& top,
                           Handle<SceneObject> (*findFirst)(SceneObject&, std::string_view)) {
  const bool isAbsolute = path.starts_with('/');
  Handle<SceneObject> object = isAbsolute ? top : from;
  bool isFirst = !isAbsolute;
  for (std::string_view rest = path; !rest.empty();) {
    const size_t slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    rest.remove_prefix(slash == rest.npos ? rest.size() : slash + 1);
    if (step.empty()) continue;
    if (step == "..") {
      object = object->Parent();
    } else if (step != ".") {
      object = isFirst ? findFirst(*object, step) : object->FindChild(step);
    }
    if (!object) break;
    isFirst = false;
  }
  return object;
}

bool IsLeftOut(const XmlElement& element) {
  const std::optional<std::string> condition = element.Attribute("if");
  return condition == "" || condition == "false";
}

// Works in two rounds, since references point forwards too: first all objects and components, then their fields.
class Builder {
 public:
  Builder(std::string rootName, const TemplateFinder& findTemplate)
      : root(SceneObject::CreateDormant(std::move(rootName))), findTemplate(findTemplate) {
    objects.push_back(root.Get());
  }
  ~Builder() {
    if (root) root->DestroyNow();
  }

  Handle<SceneObject> Template(const XmlElement& element, std::shared_ptr<SceneRecipe>* made = nullptr) {
    StartRecording(made);
    ApplyTemplate(element, nullptr, *root, {});
    ReadFields();
    if (made && recording) {
      recording->CountRooms();
      *made = recording;
    }
    return std::exchange(root, nullptr);
  }

  Handle<SceneObject> Template(const SceneRecipe& recipe) {
    Replay(recipe);
    return std::exchange(root, nullptr);
  }

  // Gives what it did too, unless it touched objects that it did not make itself.
  std::vector<Handle<SceneObject>> Scene(const XmlElement& element, std::shared_ptr<SceneRecipe>* made = nullptr) {
    StartRecording(made);
    element.AllowOnly({"address", "labels"});
    for (const XmlElement& child : element.Children()) {
      if (!AddChild(child, {*root, *root})) child.Fail("a scene holds only <Object> and <Include>");
    }
    ReadFields();
    if (made && recording) {
      recording->CountRooms();
      *made = recording;
    }
    return TakeRoots();
  }

  // The same steps as the build that made the recipe, on the objects that they make.
  std::vector<Handle<SceneObject>> Scene(const SceneRecipe& recipe) {
    Replay(recipe);
    return TakeRoots();
  }

 private:
  void StartRecording(const std::shared_ptr<SceneRecipe>* made) {
    if (!made) return;
    recording = std::make_shared<SceneRecipe>();
    numbers.emplace(root.Get(), 0);
  }

  void Replay(const SceneRecipe& recipe) {
    using Kind = SceneRecipe::Kind;
    pendingReads.reserve(recipe.steps.size());
    objects.reserve(recipe.rooms.size());
    MakeRoom(*root, recipe, 0);
    for (const SceneRecipe::Step& step : recipe.steps) {
      SceneObject& object = *objects.at(step.object);
      switch (step.kind) {
        case Kind::Create:
          objects.push_back(SceneObject::Create("Object", object).Get());
          MakeRoom(*objects.back(), recipe, objects.size() - 1);
          break;
        case Kind::Name:
          object.SetName(step.name);
          break;
        case Kind::SiblingIndex:
          object.SetSiblingIndex(step.number);
          break;
        case Kind::ObjectField:
          if (step.planned) {
            step.kept->SetIn(step.field->In(AddressOf(object)));
          } else {
            FieldReader().ReadAttribute(*step.element, *step.attribute, SceneObject::Class(), AddressOf(object));
          }
          break;
        case Kind::ImplicitField:
          pendingReads.push_back(
              {.step = &step, .site = {object, *objects.at(step.top)}, .component = ImplicitComponent(object)});
          break;
        case Kind::Component:
          pendingReads.push_back(
              {.step = &step, .site = {object, *objects.at(step.top)}, .component = Replay(step, object)});
          break;
      }
    }
    ReadFields();
  }

  static void MakeRoom(SceneObject& object, const SceneRecipe& recipe, size_t number) {
    if (number < recipe.rooms.size()) object.Reserve(recipe.rooms[number].children, recipe.rooms[number].components);
  }

  // An object that is being written, and the top object of the file that writes it.
  struct Site {
    SceneObject& object;
    SceneObject& top;
  };

  // A read of the second round: one attribute of an implicit component, or a whole component's element.
  struct PendingRead {
    const XmlElement& Element() const { return step ? *step->element : *element; }
    const std::optional<XmlAttribute>& Attribute() const { return step ? step->attribute : attribute; }

    std::optional<XmlElement> element;
    std::optional<XmlAttribute> attribute;
    // A replay reads the recipe's own, which outlives the build.
    const SceneRecipe::Step* step = nullptr;
    // While recording, the step that it records.
    std::optional<size_t> recorded;
    Site site;
    Handle<Component> component;
  };

  static const std::vector<std::string_view>& SkipCondition() {
    static const std::vector<std::string_view> skip{"if"};
    return skip;
  }

  void ReadFields() {
    const std::vector<std::string_view>& skipCondition = SkipCondition();
    for (const PendingRead& read : pendingReads) {
      const ClassInfo& info = read.component->GetClass();
      const SceneRecipe::Step* step = read.step;
      // The recording reads by its plan too, so that the values are parsed no more often than before.
      if (recording && read.recorded) step = &Plan(recording->steps[*read.recorded], info);
      if (step && step->planned == &info) {
        ReadPlanned(*step, read);
        continue;
      }
      if (const std::optional<XmlAttribute>& attribute = read.Attribute()) {
        ReaderAt(read.site).ReadAttribute(read.Element(), *attribute, read.component->GetClass(),
                                          AddressOf(*read.component));
      } else {
        ReaderAt(read.site).Read(read.Element(), *read.component, skipCondition);
      }
    }
  }

  // What Read or ReadAttribute of the step's element would set, with the kept values set instead of parsed again.
  static void ReadPlanned(const SceneRecipe::Step& step, const PendingRead& read) {
    void* address = AddressOf(*read.component);
    if (step.kind != SceneRecipe::Kind::Component) return step.kept->SetIn(step.field->In(address));
    std::optional<FieldReader> reader;
    for (const SceneRecipe::Write& write : step.writes) {
      if (write.kept) {
        write.kept->SetIn(write.field->In(address));
        continue;
      }
      if (!reader) reader.emplace(ReaderAt(read.site));
      if (write.field) {
        reader->ReadAttribute(*step.element, *write.attribute, *write.field, address);
      } else {
        reader->ReadAttribute(*step.element, *write.attribute, *step.planned, address);
      }
    }
    if (!step.hasChildren) return;
    if (!reader) reader.emplace(ReaderAt(read.site));
    reader->ReadChildren(*step.element, *step.planned, address, SkipCondition());
  }

  // A value whose text alone decides it is parsed once, as the recording reads it, rather than at every replay.
  static const SceneRecipe::Step& Plan(SceneRecipe::Step& step, const ClassInfo& info) {
    if (step.kind != SceneRecipe::Kind::Component) {
      PlanAttribute(step, info);
      return step;
    }
    // Read's check of the text gives the same at every replay.
    const XmlElement& element = *step.element;
    if (!element.Text().empty()) element.Fail(Format("<{0}> cannot hold a text", element.Name()));
    std::vector<XmlAttribute> attributes = element.Attributes();
    step.writes.reserve(attributes.size());
    for (XmlAttribute& attribute : attributes) {
      if (attribute.name == "if") continue;
      SceneRecipe::Write& write = step.writes.emplace_back();
      write.kept = KeptOf(attribute, info, write.field);
      if (!write.kept) write.attribute = std::move(attribute);
    }
    step.hasChildren = element.HasChildren();
    step.planned = &info;
    return step;
  }

  static void PlanAttribute(SceneRecipe::Step& step, const ClassInfo& info) {
    step.kept = KeptOf(*step.attribute, info, step.field);
    if (step.kept) step.planned = &info;
  }

  // A name with a dot, and one that the class lacks, are read afresh as they were.
  static std::optional<KeptValue> KeptOf(const XmlAttribute& attribute, const ClassInfo& info, const Field*& field) {
    if (attribute.name.find('.') == std::string_view::npos) field = info.FindField(attribute.name);
    if (!field) return std::nullopt;
    try {
      return KeptValue::Of(attribute.value, *field->type);
    } catch (const std::exception&) {
      // Reading it reports it, as before.
      return std::nullopt;
    }
  }

  std::vector<Handle<SceneObject>> TakeRoots() {
    const std::vector<Handle<SceneObject>> roots = root->Children();
    for (const Handle<SceneObject>& object : roots) object->SetParent(nullptr, Keep::Local);
    return roots;
  }

  Handle<Component> Replay(const SceneRecipe::Step& step, SceneObject& object) {
    switch (step.pick) {
      case SceneRecipe::Pick::Implicit:
        return ImplicitComponent(object);
      case SceneRecipe::Pick::Existing:
        return &object.ComponentAt(step.number);
      case SceneRecipe::Pick::Added:
        break;
    }
    return step.element->Blame([&] { return object.Add(*step.info); });
  }

  // The number of an object in the recipe; an object made by someone else ends the recording.
  int NumberOf(const SceneObject& object) {
    const auto known = numbers.find(&object);
    if (known != numbers.end()) return known->second;
    recording = nullptr;
    return 0;
  }

  void Record(SceneRecipe::Step step) {
    if (recording) recording->steps.push_back(std::move(step));
  }

  static FieldReader ReaderAt(Site site) {
    return FieldReader([site](std::string_view path) { return Follow(path, site.object, site.top, FindNearest); });
  }

  // Gives the names of the parameters of the template and of those that it extends.
  Names ApplyTemplate(const XmlElement& element, const XmlElement* includer, SceneObject& object,
                      std::vector<XmlAttribute> arguments) {
    Names names;
    std::vector<XmlAttribute> parameters;
    for (const XmlElement& child : element.ChildrenNamed("Params")) {
      std::vector<XmlAttribute> given = child.Attributes();
      names.reserve(names.size() + given.size());
      parameters.reserve(parameters.size() + given.size());
      for (XmlAttribute& parameter : given) {
        const auto given = std::ranges::find(arguments, parameter.name, &XmlAttribute::name);
        if (given != arguments.end()) parameter.value = given->value;
        std::erase_if(arguments, [&](const XmlAttribute& argument) { return argument.name == parameter.name; });
        names.push_back(parameter.name);
        parameters.push_back(std::move(parameter));
      }
    }

    const XmlElement bound = element.With(parameters, includer);
    Names skip{"address", "labels", "resident", "extends", "Params"};
    std::optional<std::vector<XmlAttribute>> attributes;
    if (const std::optional<std::string> base = bound.Attribute("extends")) {
      attributes = bound.Attributes();
      arguments.reserve(arguments.size() + attributes->size());
      std::ranges::copy(*attributes, std::back_inserter(arguments));
      const std::string ownName = object.Name();
      const Names inheritedNames = Include(*base, bound, object, std::move(arguments));
      names.reserve(names.size() + inheritedNames.size());
      skip.reserve(skip.size() + inheritedNames.size());
      for (const std::string_view inherited : inheritedNames) {
        names.push_back(inherited);
        skip.push_back(inherited);
      }
      object.SetName(ownName);
      if (recording) Record({.kind = SceneRecipe::Kind::Name, .object = NumberOf(object), .name = ownName});
    }
    Fill(bound, {object, object}, skip, attributes ? &*attributes : nullptr);
    return names;
  }

  Names Include(const std::string& address, const XmlElement& includer, SceneObject& object,
                std::vector<XmlAttribute> arguments) {
    if (std::ranges::find(includes, address) != includes.end()) {
      includer.Fail(Format("\"{0}\" includes itself", address));
    }
    const TemplateSource source = includer.Blame([&] { return findTemplate(address); });
    Descend(includer);
    includes.push_back(address);
    object.SetName(source.name);
    if (recording) Record({.kind = SceneRecipe::Kind::Name, .object = NumberOf(object), .name = source.name});
    Names names = ApplyTemplate(source.element, &includer, object, std::move(arguments));
    includes.pop_back();
    --level;
    return names;
  }

  void Descend(const XmlElement& element) {
    if (++level > MOST_LEVELS) element.Fail("objects and includes are nested too deeply");
  }

  // `attributes` are the element's own, when the caller has them already.
  void Fill(const XmlElement& element, Site site, const Names& skip,
            const std::vector<XmlAttribute>* attributes = nullptr) {
    const auto isSkipped = [&](std::string_view name) { return std::ranges::find(skip, name) != skip.end(); };
    if (!element.Text().empty()) element.Fail(Format("<{0}> cannot hold a text", element.Name()));
    Descend(element);
    std::vector<XmlAttribute> expanded;
    if (!attributes) expanded = element.Attributes();
    for (const XmlAttribute& attribute : attributes ? *attributes : expanded) {
      if (attribute.name != "if" && !isSkipped(attribute.name)) SetAttribute(element, attribute, site);
    }

    // Each component that is there already can be overridden once.
    std::vector<Handle<Component>> overridable;
    overridable.reserve(site.object.ComponentCount());
    for (int i = 0; i < site.object.ComponentCount(); ++i) overridable.emplace_back(&site.object.ComponentAt(i));
    for (const XmlElement& child : element.Children()) {
      if (++elementCount > MOST_ELEMENTS) child.Fail("there are too many objects and components");
      if (child.Name() == "Params" && isSkipped(child.Name())) continue;
      if (IsLeftOut(child)) continue;
      if (child.Name() == "In") {
        FillDescendant(child, site);
      } else if (!AddChild(child, site)) {
        SetComponent(child, site, overridable);
      }
    }
    --level;
  }

  void SetAttribute(const XmlElement& element, const XmlAttribute& attribute, Site site) {
    using Kind = SceneRecipe::Kind;
    if (attribute.name == "siblingIndex") {
      if (!site.object.Parent()) return;
      const int32_t index = element.Blame([&] { return ParseAs<int32_t>(attribute.value); });
      site.object.SetSiblingIndex(index);
      if (recording) Record({.kind = Kind::SiblingIndex, .object = NumberOf(site.object), .number = index});
      return;
    }
    const ClassInfo* implicit = registries.loaders.implicitComponent;
    const std::string_view field = attribute.name.substr(0, attribute.name.find('.'));
    if (!implicit || !implicit->FindField(field) || SceneObject::Class().FindField(field)) {
      if (recording) {
        Record(
            {.kind = Kind::ObjectField, .object = NumberOf(site.object), .element = element, .attribute = attribute});
      }
      if (recording && Plan(recording->steps.back(), SceneObject::Class()).planned) {
        const SceneRecipe::Step& step = recording->steps.back();
        return step.kept->SetIn(step.field->In(AddressOf(site.object)));
      }
      FieldReader().ReadAttribute(element, attribute, SceneObject::Class(), AddressOf(site.object));
      return;
    }
    pendingReads.push_back(
        {.element = element, .attribute = attribute, .site = site, .component = ImplicitComponent(site.object)});
    if (recording) {
      Record({.kind = Kind::ImplicitField,
              .object = NumberOf(site.object),
              .top = NumberOf(site.top),
              .element = element,
              .attribute = attribute});
    }
    if (recording) pendingReads.back().recorded = recording->steps.size() - 1;
  }

  // The attributes of one element come one after another, and most of them are the implicit component's.
  Handle<Component> ImplicitComponent(SceneObject& object) {
    if (&object == implicitOwner && implicitComponent) return implicitComponent;
    const Handle<Component> existing = object.Get(*registries.loaders.implicitComponent);
    implicitOwner = &object;
    implicitComponent = existing ? existing : object.Add(*registries.loaders.implicitComponent);
    return implicitComponent;
  }

  bool AddChild(const XmlElement& element, Site parent) {
    const bool isInclude = element.Name() == "Include";
    if (!isInclude && element.Name() != "Object") return false;
    SceneObject& object = *SceneObject::Create("Object", parent.object);
    if (recording) {
      Record({.kind = SceneRecipe::Kind::Create, .object = NumberOf(parent.object)});
      numbers.emplace(&object, static_cast<int>(numbers.size()));
    }
    Names skip;
    std::optional<std::vector<XmlAttribute>> attributes;
    if (isInclude) {
      const std::string address = element.Required("template");
      attributes = element.Attributes();
      skip = Include(address, element, object, *attributes);
      skip.push_back("template");
    }
    Fill(element, {object, parent.top}, skip, attributes ? &*attributes : nullptr);
    return true;
  }

  void FillDescendant(const XmlElement& element, Site site) {
    const std::string path = element.Required("name");
    const Handle<SceneObject> target =
        element.Blame([&] { return Follow(path, site.object, site.object, FindShallowest); });
    if (!target || !target->IsWithin(site.object)) {
      element.Fail(Format("there is no \"{0}\" in {1}", path, site.object.Name()));
    }
    Fill(element, {*target, site.top}, {"name"});
  }

  void SetComponent(const XmlElement& element, Site site, std::vector<Handle<Component>>& overridable) {
    const ClassInfo& info = ClassOf(element, registries.components, "component");
    const auto existing = std::ranges::find(overridable, &info, [](const auto& other) { return &other->GetClass(); });
    Handle<Component> component;
    SceneRecipe::Step step{.kind = SceneRecipe::Kind::Component, .element = element, .info = &info};
    if (&info == registries.loaders.implicitComponent) {
      component = ImplicitComponent(site.object);
      step.pick = SceneRecipe::Pick::Implicit;
    } else if (existing != overridable.end()) {
      component = *existing;
      overridable.erase(existing);
      step.pick = SceneRecipe::Pick::Existing;
      while (recording && &site.object.ComponentAt(step.number) != component.Get()) ++step.number;
    } else {
      component = element.Blame([&] { return site.object.Add(info); });
    }
    pendingReads.push_back({.element = element, .site = site, .component = component});
    if (recording) {
      step.object = NumberOf(site.object);
      step.top = NumberOf(site.top);
      Record(std::move(step));
    }
    if (recording) pendingReads.back().recorded = recording->steps.size() - 1;
  }

  const Registries& registries = PerRun<Registries>();
  Handle<SceneObject> root;
  const TemplateFinder& findTemplate;
  std::vector<PendingRead> pendingReads;
  // While a scene is recorded: what it did, and the number of each object that it made.
  std::shared_ptr<SceneRecipe> recording;
  std::unordered_map<const SceneObject*, int> numbers;
  std::vector<SceneObject*> objects;
  const SceneObject* implicitOwner = nullptr;
  Handle<Component> implicitComponent;
  std::vector<std::string> includes;
  int level = 0;
  int elementCount = 0;
};

}  // namespace

Handle<SceneObject> BuildTemplate(const TemplateSource& source, const TemplateFinder& findTemplate,
                                  std::shared_ptr<const SceneRecipe>* recipe) {
  if (recipe && *recipe) return Builder(source.name, findTemplate).Template(**recipe);
  if (!recipe) return Builder(source.name, findTemplate).Template(source.element);
  std::shared_ptr<SceneRecipe> made;
  Handle<SceneObject> object = Builder(source.name, findTemplate).Template(source.element, &made);
  *recipe = std::move(made);
  return object;
}

std::vector<Handle<SceneObject>> BuildScene(const XmlElement& scene, const TemplateFinder& findTemplate,
                                            std::shared_ptr<const SceneRecipe>* recipe) {
  if (recipe && *recipe) return Builder({}, findTemplate).Scene(**recipe);
  if (!recipe) return Builder({}, findTemplate).Scene(scene);
  std::shared_ptr<SceneRecipe> made;
  std::vector<Handle<SceneObject>> roots = Builder({}, findTemplate).Scene(scene, &made);
  *recipe = std::move(made);
  return roots;
}

}  // namespace tilehaven::engine
