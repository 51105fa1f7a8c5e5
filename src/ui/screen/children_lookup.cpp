/*
 * Walks a view's hierarchy once, in the constructor, and answers later lookups by name from the
 * two maps filled on the way. CreateFromTemplate copies a stored template and leaves the original
 * for the next call.
 */
#include "ui/screen/children_lookup.h"

#include "base/log.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::ui {

using namespace engine;

ChildrenLookup::ChildrenLookup(SceneObject& root) : root(root) {
  Scan(root, false);
  // Templates move only after the scan, because a new parent during it would change the child
  // lists being walked.
  for (const auto& [name, stored] : templates) {
    stored->SetActive(false);
    stored->SetParent(root, Keep::Local);
    stored->SetLocalPosition(Vec3(0));
  }
}

void ChildrenLookup::Scan(SceneObject& object, bool inTemplate) {
  if (object.Tag() == IGNORED_TAG) return object.Destroy();

  const bool isRoot = &object == root.Get();
  const std::string& name = object.Name();
  if (!isRoot && object.Tag() == TEMPLATE_TAG) {
    // The flag passes down to all descendants, so a template's bracketed parts stay out of the
    // children, while templates nested in it are still indexed.
    inTemplate = true;
    if (!templates.insert_or_assign(name, object).second) {
      log::Warning("Duplicate template {0}. Only the last template is cached", name);
    }
  } else if (!inTemplate && IsChildNameValid(name)) {
    // A view may share its own name with a part of it, as a reward view named for its displays does.
    const auto found = children.find(name);
    if (found != children.end() && found->second.Get() != root.Get()) {
      log::Warning("Duplicate child {0}. Only the last child is cached", name);
    }
    children.insert_or_assign(name, object);
  }

  // This comes after the indexing above, so a nested view can be found by name though its parts
  // cannot.
  if (!isRoot && object.Get<ViewController>()) return;
  for (int i = 0; i < object.ChildCount(); ++i) Scan(object.ChildAt(i), inTemplate);
}

Handle<SceneObject> ChildrenLookup::Find(const Index& index, std::string_view name) {
  const auto found = index.find(name);
  return found == index.end() ? nullptr : found->second;
}

Handle<SceneObject> ChildrenLookup::CreateFromTemplate(std::string_view name, Handle<SceneObject> parent) const {
  const Handle<SceneObject> stored = GetTemplate(name);
  if (!stored) {
    log::Error("The template name {0} cannot be found", name);
    return nullptr;
  }
  const Handle<SceneObject> copy = stored->Copy(parent ? parent : root);
  // With the template tag left on, a later scan would take the copy for a template.
  copy->SetTag(SceneObject::UNTAGGED);
  copy->SetActive(true);
  return copy;
}

}  // namespace tilehaven::ui
