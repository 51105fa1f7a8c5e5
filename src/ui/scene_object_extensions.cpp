/*
 * Carries out the chained operations on a scene object. A typical one looks up a component through
 * Get or Require, changes it if it is there, and returns a copy of the node for the next call. Get
 * stays silent about what is missing, while Require and Exists log it, so the choice between them
 * decides whether a call complains. FindChild hands the searched name to the new node, which lets
 * a later operation name the object that was not found.
 */
#include "ui/scene_object_extensions.h"

#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout/grid_layout.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label.h"
#include "ui/sprites/sprite_library.h"
#include "ui/sprites/sprite_setters.h"
#include "ui/widgets/small_widgets.h"

namespace tilehaven::ui {

using namespace engine;

// The log appears when a missing node is used, not when it is looked up.
// FindChild("Claim").SetActive(true) without such a child reports SetActive and Claim. A node made
// from a bare empty handle has no name to give, hence the substitute words.
bool Node::Exists(std::string_view operation) const {
  if (!*this) log::Error("{0}: the object {1} is missing", operation, wanted.empty() ? "to work on" : wanted);
  return bool(*this);
}

template <class T>
Handle<T> Node::Require(std::string_view operation, std::string_view component) const {
  // Get copes with a missing object, so it can run before the check. Exists then reports the
  // object, and the component line follows only when the object is there, which keeps it to one
  // line per failure and makes the call to Name valid.
  const Handle<T> found = Get<T>();
  if (Exists(operation) && !found) {
    log::Info("{0}: cannot find the {1} component for {2}", operation, component, (*this)->Name());
  }
  return found;
}

Node Node::SetActive(bool active) const {
  if (Exists("SetActive")) (*this)->SetActive(active);
  return *this;
}

Node Node::SetInteractable(bool interactable) const {
  // Require only establishes that there is at least one Control and logs otherwise; the loop then
  // reaches every Control on the object.
  if (!Require<Control>("SetInteractable", "Control")) return *this;
  for (const Handle<Control>& control : (*this)->GetAll<Control>()) control->SetInteractable(interactable);
  return *this;
}

// Label is preferred over TextLabel. Both lookups come back empty for a missing object, so Exists
// is needed only in the last branch, to choose which failure to log.
Node Node::SetText(std::string_view text) const {
  if (const auto label = Get<Label>()) {
    label->SetText(text);
  } else if (const auto other = Get<TextLabel>()) {
    other->SetText(text);
  } else if (Exists("SetText")) {
    log::Info("SetText: cannot find the Text component for {0} ", (*this)->Name());
  }
  return *this;
}

Node Node::SetFont(const Shared<Font>& font) const {
  if (const auto label = Get<Label>()) {
    label->SetFont(font);
  } else if (Exists("SetFont")) {
    log::Info("SetText: cannot find the Text component for {0} ", (*this)->Name());
  }
  return *this;
}

Node Node::SetSprite(const Shared<Sprite>& sprite) const {
  if (const auto renderer = Get<SpriteRenderer>()) {
    renderer->SetSprite(sprite);
  } else if (Exists("SetSprite")) {
    log::Warning("SetSprite: cannot find the SpriteRenderer component for {0} ", (*this)->Name());
  }
  return *this;
}

Node Node::SetImage(const Shared<Sprite>& sprite) const {
  if (const auto image = Require<Image>("SetImage", "Graphic")) image->SetSprite(sprite);
  return *this;
}

// An object with both components has only its image changed.
Node Node::SetSpriteRendeOrImage(const Shared<Sprite>& sprite) const {
  if (Get<Image>()) return SetImage(sprite);
  if (Get<SpriteRenderer>()) return SetSprite(sprite);
  if (Exists("SetImage")) {
    log::Info("SetImage: cannot find both Image or Sprite Renderer component for {0}", (*this)->Name());
  }
  return *this;
}

Node Node::SetSpriteColor(Color color) const {
  if (!Exists("SetSpriteColor")) return *this;
  if (const auto image = Get<Image>()) {
    image->SetColor(color);
  } else if (const auto renderer = Get<SpriteRenderer>()) {
    renderer->SetColor(color);
  }
  return *this;
}

Node Node::SetImageFromSpriteLibrary(const std::string& libraryName, const std::string& spriteName) const {
  return SetSpriteFromSpriteLibrary(libraryName, spriteName, nullptr);
}

Node Node::SetSpriteFromSpriteLibrary(const std::string& libraryName, const std::string& spriteName,
                                      Callback<> onSpriteSet) const {
  // There is no check here: the node is passed on as it is, missing or not.
  SpriteLibrary::SetSpriteForSceneObject(*this, libraryName, spriteName, std::move(onSpriteSet));
  return *this;
}

Node Node::SetSpriteFromSpriteAtlas(const std::string& atlasName, const std::string& spriteName) const {
  // GetOrAdd lets repeated calls reuse one SetSpriteFromAtlas.
  if (Exists("SetSpriteFromSpriteAtlas")) (*this)->GetOrAdd<SetSpriteFromAtlas>()->SetSprite(atlasName, spriteName);
  return *this;
}

// Without a graphic the result is the clear colour, which a caller cannot tell from a graphic that
// really is clear.
Color Node::GetColor() const {
  const auto graphic = Require<Graphic>("GetColor", "Graphic");
  return graphic ? graphic->GetColor() : Color::Clear();
}

Node Node::SetColor(Color color) const {
  if (const auto graphic = Require<Graphic>("SetColor", "Graphic")) graphic->SetColor(color);
  return *this;
}

// A canvas group takes precedence, and the object's own graphic then keeps its alpha.
Node Node::SetAlpha(float alpha) const {
  if (Get<CanvasGroup>()) return SetCanvasAlpha(alpha);
  if (const auto graphic = Require<Graphic>("SetAlpha", "CanvasGroup or Graphic")) graphic->SetAlpha(alpha);
  return *this;
}

Node Node::SetGraphicAlpha(float alpha) const {
  if (const auto graphic = Require<Graphic>("SetGraphicAlpha", "Graphic")) graphic->SetAlpha(alpha);
  return *this;
}

Node Node::SetCanvasAlpha(float alpha) const {
  if (const auto group = Require<CanvasGroup>("SetAlpha", "CanvasGroup")) group->SetAlpha(alpha);
  return *this;
}

// An empty handler returns before the lookup, so it logs nothing even where the button is missing.
Node Node::OnClick(const Callback<>& handler) const {
  if (!handler) return *this;
  if (const auto button = Require<Button>("OnClick", "Button or Button")) button->onClick.Subscribe(handler);
  return *this;
}

Node Node::RemoveOnClick(const Callback<>& handler) const {
  if (!handler) return *this;
  if (const auto button = Require<Button>("RemoveOnClick", "Button or Button")) button->onClick.Unsubscribe(handler);
  return *this;
}

Node Node::RemoveOnClick(const Tracked* owner) const {
  if (const auto button = Require<Button>("RemoveOnClick", "Button or Button")) button->onClick.Unsubscribe(owner);
  return *this;
}

Node Node::ClearOnClick() const {
  if (const auto button = Require<Button>("ClearOnClick", "Button")) button->onClick.Clear();
  return *this;
}

Node Node::OnToggle(const Callback<bool>& handler) const {
  if (!handler) return *this;
  if (const auto toggle = Require<Toggle>("OnToggle", "Toggle or Toggle")) toggle->onValueChanged.Subscribe(handler);
  return *this;
}

// Adds the PointerTrigger when there is none yet. Keep the returned entry, as RemoveEventTrigger
// needs it; it is null when the object is missing.
Node::TriggerEntry Node::AddEventTrigger(PointerEventType type, Callback<> handler) const {
  if (!Exists("AddEventTrigger")) return nullptr;
  return (*this)->GetOrAdd<PointerTrigger>()->Add(type, std::move(handler));
}

// Without a trigger there is nothing to remove, so this uses Get and logs nothing.
void Node::RemoveEventTrigger(const TriggerEntry& entry) const {
  if (const auto trigger = Get<PointerTrigger>()) trigger->Remove(entry);
}

void Node::ClearEventTrigger(PointerEventType type) const {
  if (const auto trigger = Get<PointerTrigger>()) trigger->RemoveAll(type);
}

// Tries the path from this object first, then searches each child's subtree in turn and stops at
// the first hit. The order is depth first: with A/B/X and C/X under the object, a search for X
// finds A/B/X if A stands before C.
static Handle<SceneObject> Search(const SceneObject& object, std::string_view path) {
  Handle<SceneObject> found = object.FindChild(path);
  for (int i = 0; !found && i < object.ChildCount(); ++i) found = Search(object.ChildAt(i), path);
  return found;
}

// Searching from a missing node gives another missing node, which carries the name asked for last.
Node Node::FindChild(std::string_view childName) const {
  return {*this ? Search(**this, childName) : nullptr, childName};
}

// Logs nothing; the handle is empty when the child or its button is missing.
Handle<Button> Node::GetButton(std::string_view buttonName) const { return FindChild(buttonName).Get<Button>(); }

void Node::LogUnbound(bool objectFound, std::string_view nameInScene) {
  log::Error(objectFound ? "BIND CANNOT FIND COMPONENT IN {0}" : "BIND CANNOT FIND {0}", nameInScene);
}

Node Node::Clear(bool detachChildren) const {
  if (!Exists("Clear")) return *this;
  for (const Handle<SceneObject>& child : (*this)->Children()) child->Destroy();
  // Detaching has to come after the loop, since detached children would no longer be listed by
  // Children.
  if (detachChildren) (*this)->DetachChildren();
  return *this;
}

Node Node::ScaleFitToParent(bool maintainAspectRatio) const {
  if (Exists("ScaleFitToParent")) (*this)->Add<ScaleToParent>()->MaintainAspectRatio = maintainAspectRatio;
  return *this;
}

// Both results are 0 without a grid or children. The count relies on children that fill one row
// after another and are already positioned. For x values 0, 100, 200, 0, 100, 200 the row grows to
// 3, then the return to 0 makes the column 2.
void Node::GetColumnAndRow(int& column, int& row) const {
  column = row = 0;
  if (!Get<GridLayout>() || (*this)->ChildCount() == 0) return;
  column = row = 1;
  const float firstX = (*this)->ChildAt(0).AnchoredPosition().x;
  for (int i = 1; i < (*this)->ChildCount(); ++i) {
    if ((*this)->ChildAt(i).AnchoredPosition().x == firstX) {
      ++column;
    } else if (column == 1) {
      ++row;
    }
  }
}

}  // namespace tilehaven::ui
