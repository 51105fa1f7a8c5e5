// A view's index of its "[Bracketed]" descendants and in-view templates, made by one scan. The scan stops at a nested
// view, destroys what is tagged as ignored, and parks the templates, switched off, directly under the root.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace tilehaven::ui {

class ChildrenLookup {
 public:
  static constexpr std::string_view TEMPLATE_TAG = "Lookup Template";
  static constexpr std::string_view IGNORED_TAG = "Lookup Ignored";

  ChildrenLookup() = default;
  explicit ChildrenLookup(engine::SceneObject& root);

  static bool IsChildNameValid(std::string_view name) { return name.starts_with('[') && name.ends_with(']'); }

  Handle<engine::SceneObject> GetChild(std::string_view name) const { return Find(children, name); }
  Handle<engine::SceneObject> GetTemplate(std::string_view name) const { return Find(templates, name); }
  bool HasTemplate(std::string_view name) const { return templates.contains(name); }
  // An active copy, under the root when there is no parent. An unknown name is logged and gives nothing.
  Handle<engine::SceneObject> CreateFromTemplate(std::string_view name, Handle<engine::SceneObject> parent) const;

 private:
  using Index = std::map<std::string, Handle<engine::SceneObject>, std::less<>>;

  static Handle<engine::SceneObject> Find(const Index& index, std::string_view name);
  void Scan(engine::SceneObject& object, bool inTemplate);

  Index templates;
  Index children;
  Handle<engine::SceneObject> root;
};

}  // namespace tilehaven::ui
