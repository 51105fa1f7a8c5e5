// A named node of the scene, with a pose, children and components. The scene owns it; everyone else holds a Handle.
// Include engine/scene/component.h to work with its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/scene/entity.h"

namespace tilehaven::engine {

class Anchor;
class Component;

// Whether a search looks at objects that are switched off.
enum class Inactive { Skip, Include };
// Which pose an object keeps when it gets a new parent.
enum class Keep { World, Local };

class SceneObject final : public Entity {
  DECLARE_CLASS(SceneObject, Entity);

  static constexpr std::string_view UNTAGGED = "Untagged";

  // An empty, active object, last among the parent's children or the scene's roots.
  static Handle<SceneObject> Create(std::string name, Handle<SceneObject> parent = nullptr);
  // A root that is in no scene, so that no hook runs below it and no search finds it: a stored template, or part of a
  // scene that is being loaded. It outlives scene changes.
  static Handle<SceneObject> CreateDormant(std::string name);
  ~SceneObject() override;

  // A copy of the object, its descendants and the stored fields of their components, with the same name and local
  // pose. References within it point to the copies. The creation hooks have run when this returns.
  Handle<SceneObject> Copy(Handle<SceneObject> newParent = nullptr) const;
  // The same at a pose in the world.
  Handle<SceneObject> Copy(Handle<SceneObject> newParent, Vec3 worldPosition, Quat worldRotation) const;

  // With all descendants, at the end of the frame; until then it still counts as a child. Asking twice is harmless.
  void Destroy();
  void DestroyAfter(float seconds);
  void DestroyNow();
  // Makes it a root that scene changes leave alone.
  void KeepAcrossScenes();
  bool IsDormant() const { return Root().dormant; }

  const std::string& Name() const { return name; }
  void SetName(std::string newName);
  // The names from the root down, joined by slashes.
  std::string Path() const;
  const std::string& Tag() const { return tag; }
  void SetTag(std::string_view newTag) { tag = newTag; }
  // Cameras choose what they draw by it.
  int Layer() const { return layer; }
  void SetLayer(int newLayer);

  // Its own switch.
  bool IsActive() const { return active; }
  void SetActive(bool value);
  // In a scene, with its own and every ancestor's switch on.
  bool IsActiveInScene() const { return activeInScene; }

  // Hierarchy

  Handle<SceneObject> Parent() const { return parent; }
  // The same without a handle, for the walks up the hierarchy that run in every frame. Null where Parent() is empty.
  SceneObject* ParentObject() const { return parent && parent->IsAlive() ? parent : nullptr; }
  SceneObject& Root() const;
  // It becomes the last child; with no parent, a root. Throws when that would make a circle.
  void SetParent(Handle<SceneObject> newParent, Keep keep = Keep::World);
  void DetachChildren();
  // True for the object itself too.
  bool IsWithin(const SceneObject& ancestor) const;

  int ChildCount() const { return static_cast<int>(children.size()); }
  // Throws for an index out of range.
  SceneObject& ChildAt(int index) const { return *children.at(index); }
  // Room for that many more children and components, for a builder that knows how many are coming.
  void Reserve(size_t childCount, size_t componentCount);
  // A snapshot, safe to walk while children come and go.
  std::vector<Handle<SceneObject>> Children() const;
  int SiblingIndex() const;
  // The index is clamped.
  void SetSiblingIndex(int index);
  void MoveToFirstSibling() { SetSiblingIndex(0); }
  void MoveToLastSibling();

  // A child by name, or a descendant by its path "a/b/c". Inactive ones are found too.
  Handle<SceneObject> FindChild(std::string_view path) const;
  // The first descendant of that name, depth first. Inactive ones are found too.
  Handle<SceneObject> FindDescendant(std::string_view descendantName) const;

  // Calls visit(SceneObject&) for this object and its descendants, parents first. It must not change the hierarchy.
  // Skipping goes by the objects' own switches below this one, which itself is always visited.
  template <class Visitor>
  void Visit(Inactive inactive, Visitor&& visit) {
    visit(*this);
    for (const std::unique_ptr<SceneObject>& child : children) {
      if (child->active || inactive == Inactive::Include) child->Visit(inactive, visit);
    }
  }

  // Components. T may be a base class. What is not there gives an empty handle.

  template <class T>
  Handle<T> Add() {
    T* component = new T();
    Attach(std::unique_ptr<Component>(component));
    return component;
  }
  Handle<Component> Add(const ClassInfo& componentClass);
  Handle<Component> Get(const ClassInfo& componentClass) const;

  template <class T>
  Handle<T> Get() const {
    for (const std::unique_ptr<Component>& component : components) {
      if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  Handle<T> GetOrAdd() {
    const Handle<T> existing = Get<T>();
    return existing ? existing : Add<T>();
  }
  template <class T>
  std::vector<Handle<T>> GetAll() const {
    std::vector<Handle<T>> found;
    AppendAll(found);
    return found;
  }
  int ComponentCount() const { return static_cast<int>(components.size()); }
  Component& ComponentAt(int index) const { return *components.at(index); }
  // Null when it has none.
  Anchor* GetAnchor() const { return anchor; }

  // On this object or its descendants, depth first.
  template <class T>
  Handle<T> FindInChildren(Inactive inactive = Inactive::Skip) {
    Handle<T> found;
    Visit(inactive, [&](SceneObject& object) {
      if (!found) found = object.Get<T>();
    });
    return found;
  }
  template <class T>
  std::vector<Handle<T>> FindAllInChildren(Inactive inactive = Inactive::Skip) {
    std::vector<Handle<T>> found;
    Visit(inactive, [&](SceneObject& object) { object.AppendAll(found); });
    return found;
  }
  // On this object or its ancestors, nearest first.
  template <class T>
  Handle<T> FindInParents(Inactive inactive = Inactive::Include) const {
    for (const SceneObject* object = this; object; object = object->parent) {
      if (!object->activeInScene && inactive == Inactive::Skip) continue;
      if (Handle<T> found = object->Get<T>()) return found;
    }
    return nullptr;
  }

  // Pose. Local values are relative to the parent; the others are in the world.

  Vec3 LocalPosition() const { return anchor ? AnchorLocalPosition() : position; }
  void SetLocalPosition(Vec3 value);
  // The local position counted from the object's Anchor. Without one the two are the same.
  Vec3 AnchoredPosition() const { return position; }
  void SetAnchoredPosition(Vec3 value);
  Quat LocalRotation() const { return rotation; }
  void SetLocalRotation(Quat value);
  Vec3 LocalEuler() const { return ToEuler(rotation); }
  void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
  Vec3 LocalScale() const { return scale; }
  void SetLocalScale(Vec3 value);

  Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
  void SetPosition(Vec3 value);
  Quat Rotation() const { return rotationIsStale ? FreshRotation() : worldRotation; }
  void SetRotation(Quat value);
  Vec3 Euler() const { return ToEuler(Rotation()); }
  void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
  // The product of the scales down the hierarchy, which is exact when no turned ancestor is stretched.
  Vec3 WorldScale() const;

  Vec3 Right() const { return Rotation() * RIGHT; }
  Vec3 Up() const { return Rotation() * UP; }
  Vec3 Forward() const { return Rotation() * FORWARD; }

  const Mat4& LocalToWorld() const { return poseIsStale ? FreshLocalToWorld() : localToWorld; }
  Vec3 PointToWorld(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
  // An axis that is scaled to nothing gives 0.
  Vec3 PointToLocal(Vec3 world) const;
  void InvalidatePose();

 private:
  friend class Component;
  friend class World;
  using Owned = std::vector<std::unique_ptr<SceneObject>>;

  // The slow halves of the pose reads above, for an anchored object or a stale cache.
  Vec3 AnchorLocalPosition() const;
  Quat FreshRotation() const;
  const Mat4& FreshLocalToWorld() const;
  // PointToLocal taken down the chain of parents one object at a time.
  Vec3 StepToLocal(Vec3 world) const;

  explicit SceneObject(std::string name);
  static SceneObject& Make(std::string name, SceneObject* parent, bool dormant);

  template <class T>
  void AppendAll(std::vector<Handle<T>>& found) const {
    for (const std::unique_ptr<Component>& component : components) {
      if (T* match = dynamic_cast<T*>(component.get())) found.emplace_back(match);
    }
  }

  Owned& Siblings() const;
  std::unique_ptr<SceneObject> Release();
  SceneObject& CopyDormant() const;
  void Wake(Handle<SceneObject> newParent);

  void Attach(std::unique_ptr<Component> component);
  void Remove(Component& component);

  // Brings activeInScene up to date below this object, and collects the components whose hooks may be due.
  void UpdateActivity(std::vector<Handle<Component>>& affected);
  bool WantsActivity() const { return active && !dying && (parent ? parent->activeInScene : !dormant); }
  size_t ComponentsInBranch() const;
  static void Settle(std::vector<Handle<Component>> affected);
  void SettleActivity();
  void NotifyChildrenChanged();
  // A move or a scale leaves the rotations in the world as they are.
  void InvalidatePlacement();
  // A move of its own leaves its matrix's axes as they are too.
  void InvalidatePosition();

  std::string name;
  std::string tag{UNTAGGED};
  int layer = 0;
  int creationOrder = 0;  // Of objects that become active together, the lower is created first.
  bool active = true;
  Vec3 position{0};
  Quat rotation = NO_ROTATION;
  Vec3 scale{1};

  SceneObject* parent = nullptr;
  Owned children;
  std::vector<std::unique_ptr<Component>> components;
  Anchor* anchor = nullptr;
  bool activeInScene = false;
  bool dormant = false;
  bool kept = false;
  bool dying = false;
  // Caches of the pose in the world. Whatever is stale has stale descendants too, axes and all. The axes of the matrix
  // go stale with a turn, a scale or anything above; the place alone, with a move of the object's own.
  mutable bool poseIsStale = true;
  mutable bool axesAreStale = true;
  mutable bool rotationIsStale = true;
  mutable Mat4 localToWorld{1};
  mutable Quat worldRotation = NO_ROTATION;
  // The inverse of the matrix, worked out at the first point asked while the object stands, so that a row takes each
  // step of a tile flying into it by one product. An axis scaled to nothing leaves none. Gone stale with the pose; a
  // move of the object's own leaves its axes as they are (Moved), so a flying tile's shadow needs only the last column.
  enum class Inverse : uint8_t { Stale, Kept, Moved, None };
  mutable Inverse inverse = Inverse::Stale;
  mutable Mat4 worldToLocal{1};
};

}  // namespace tilehaven::engine
