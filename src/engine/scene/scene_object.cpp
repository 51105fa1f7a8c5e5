/*
 * Keeps the scene's tree together with what depends on it: ownership, activity and cached world
 * poses. An object is owned by its parent's child list or by one of the world's two root lists,
 * and it leaves a list through Release. Changes of activity first bring the flags of a branch up
 * to date and then settle the collected components through handles, because hooks may change the
 * tree. Pose setters mark caches stale downwards, and reads rebuild them through the parents when
 * asked.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <glm/matrix.hpp>

#include "engine/scene/component.h"
#include "engine/scene/copy_fields.h"
#include "engine/scene/known_cast.h"
#include "engine/scene/world.h"

namespace tilehaven::engine {
namespace {

// Undoes a scale axis by axis. (6, 4, 5) by (2, 0, 1) gives (3, 0, 5), where a plain division
// would put an infinity on the flattened axis.
Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
  for (int axis = 0; axis < 3; ++axis) value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
  return value;
}

// Turning by no rotation adds a zero to each coordinate, which leaves a finite one as it is unless it is -0.
bool KeptByNoTurn(Vec3 value) {
  const auto kept = [](float coordinate) {
    // Tested on the bits: 0x80000000 is -0, and an exponent of all ones, under the mask
    // 0x7f800000, is an infinity or NaN. A plain & joins the results without branches.
    const uint32_t bits = std::bit_cast<uint32_t>(coordinate);
    return static_cast<int>(bits != 0x80000000u) & static_cast<int>((bits & 0x7f800000u) != 0x7f800000u);
  };
  return (kept(value.x) & kept(value.y) & kept(value.z)) != 0;
}

// A finite coordinate less itself is +0, an infinite or NaN one is NaN; every move asks, so it is one sum.
bool IsFinite(Vec3 value) {
  // Needs IEEE arithmetic: a compiler told to assume finite numbers may fold the test to true.
  const Vec3 zero = value - value;
  return zero.x + zero.y + zero.z == 0;
}

// Exactly no rotation, as it is stored when nothing has turned the object.
bool IsUnturned(const Quat& rotation) {
  // Compared byte by byte, so the same turn stored with a -0 or with all signs flipped counts as
  // turned. That costs the full product but not the right answer.
  static constexpr Quat NONE = NO_ROTATION;
  return std::memcmp(&rotation, &NONE, sizeof(Quat)) == 0;
}

// A point in the parent's space, taken into the object's.
Vec3 FromParent(const SceneObject& object, Vec3 inParent) {
  // Undoes place, turn and scale in the reverse of the order in which the matrix applies them. For
  // an unturned object at (1, 0, 0) with scale 2, the parent's point (5, 0, 0) becomes offset 4
  // and then 2. The conjugate is the inverse for a unit quaternion only, which SetLocalRotation
  // provides by normalizing.
  const Vec3 offset = inParent - object.LocalPosition();
  const Quat rotation = object.LocalRotation();
  const Vec3 turned = IsUnturned(rotation) && KeptByNoTurn(offset) ? offset : glm::conjugate(rotation) * offset;
  return DivideOrZero(turned, object.LocalScale());
}

// Gives end() for a pointer that is not in the list. Release and Remove use the result directly,
// so what they look for must still be there.
template <class T>
auto FindOwned(std::vector<std::unique_ptr<T>>& list, const T* wanted) {
  return std::ranges::find(list, wanted, &std::unique_ptr<T>::get);
}

}  // namespace

// Parent, dormancy, activity and the pose caches are not stored fields; Make, Wake and the
// invalidations set them.
DEFINE_CLASS(SceneObject, "SceneObject", FIELD(name), FIELD(tag), FIELD(layer), FIELD(creationOrder), FIELD(active),
             FIELD(position), FIELD(rotation), FIELD(scale));

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}

// Defined here because the owned components can be deleted only where Component is a complete
// type.
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Make(std::string name, SceneObject* parent, bool dormant) {
  auto* object = new SceneObject(std::move(name));
  // Parent and dormant come before Siblings, which picks the owning list by them.
  object->parent = parent;
  object->dormant = dormant;
  // A new object's own switch is on, so it takes its parent's state; a root is active unless
  // dormant.
  object->activeInScene = parent ? parent->activeInScene : !dormant;
  object->Siblings().emplace_back(object);
  // DestroyNow compares this count to learn whether a hook has placed anything new.
  World::Current().NotePlacement();
  return *object;
}

Handle<SceneObject> SceneObject::Create(std::string name, Handle<SceneObject> parent) {
  const Handle<SceneObject> object = Make(std::move(name), parent.Get(), false);
  if (parent) parent->NotifyChildrenChanged();
  return object;
}

Handle<SceneObject> SceneObject::CreateDormant(std::string name) { return Make(std::move(name), nullptr, true); }

// Copying

SceneObject& SceneObject::CopyDormant() const {
  // All objects exist before any field is copied, since references point forwards too.
  CopyMap::Pairs pairs;
  // Counted first, so that the pairs are given their room once.
  const auto count = [](const auto& self, const SceneObject& original) -> size_t {
    size_t entities = 1 + original.components.size();
    for (const auto& child : original.children) entities += self(self, *child);
    return entities;
  };
  pairs.reserve(count(count, *this));
  const auto build = [&](const auto& self, const SceneObject& original, SceneObject* copyParent) -> void {
    // The top copy alone is marked dormant. Those below inherit its inactive state, so Add queues
    // no first run while the copy is half built.
    SceneObject& copy = Make({}, copyParent, copyParent == nullptr);
    copy.Reserve(original.children.size(), original.components.size());
    pairs.emplace_back(&original, &copy);
    for (const auto& component : original.components) {
      pairs.emplace_back(component.get(), copy.Add(component->GetClass()).Get());
    }
    for (const auto& child : original.children) self(self, *child, &copy);
  };
  build(build, *this, nullptr);

  const CopyMap copies(pairs);
  for (const auto& [original, copy] : pairs) CopyFields(*original, *copy, copies);
  // The top object was entered before anything else, so the first pair holds its copy.
  return static_cast<SceneObject&>(*pairs.front().second);
}

Handle<SceneObject> SceneObject::Copy(Handle<SceneObject> newParent) const {
  const Handle<SceneObject> copy = CopyDormant();
  copy->Wake(newParent);
  return copy;
}

Handle<SceneObject> SceneObject::Copy(Handle<SceneObject> newParent, Vec3 worldPosition, Quat worldRotation) const {
  const Handle<SceneObject> copy = CopyDormant();
  // The pose is written before Wake, so creation hooks already find the copy in place, and Wake
  // marks the caches stale. Under an unturned, unscaled parent at (4, 0, 0), the world point (10,
  // 0, 0) is stored as (6, 0, 0).
  copy->position = newParent ? newParent->PointToLocal(worldPosition) : worldPosition;
  copy->rotation = newParent ? glm::inverse(newParent->Rotation()) * worldRotation : worldRotation;
  copy->Wake(newParent);
  // An anchor's point is known only under the parent.
  if (copy && copy->anchor) copy->SetPosition(worldPosition);
  return copy;
}

void SceneObject::Wake(Handle<SceneObject> newParent) {
  // Released while dormant and parent still have their old values, since they tell Siblings which
  // list holds the object.
  std::unique_ptr<SceneObject> self = Release();
  dormant = false;
  parent = newParent.Get();
  Siblings().push_back(std::move(self));
  World::Current().NotePlacement();
  InvalidatePose();
  SettleActivity();
  if (newParent) newParent->NotifyChildrenChanged();
}

// Destruction

void SceneObject::Destroy() { World::Current().QueueDestruction(*this); }

void SceneObject::DestroyAfter(float seconds) { World::Current().QueueDestruction(*this, seconds); }

void SceneObject::DestroyNow() {
  // A hook that destroys the same object again ends here instead of starting a second teardown.
  if (dying || !IsAlive()) return;
  // Makes WantsActivity false, so settling switches the branch off before the destroy hooks run.
  dying = true;
  SettleActivity();

  // A hook may add to the dying branch, rescue part of it, or destroy an ancestor and all of this with it. Once a pass
  // has run the hooks of all it found, only an object or a component placed since can be left without one.
  for (bool again = true; again && IsAlive();) {
    // Read before the pass. If a hook adds a component, the count has moved and another pass runs;
    // once a pass places nothing, or finds no hook left to run, the loop ends.
    const int64_t placements = World::Current().Placements();
    bool ranAny = false;
    for (const Handle<Component>& component : FindAllInChildren<Component>(Inactive::Include)) {
      // Earlier hooks in this pass may have destroyed a collected component or moved its object
      // out of the branch.
      if (!component || component->dying || !component->owner->IsWithin(*this)) continue;
      component->RunDestroyHook();
      ranAny = true;
    }
    again = ranAny && World::Current().Placements() != placements;
  }
  if (!IsAlive()) return;

  // The whole branch expires before it leaves the tree, so the former parent's hook finds none of
  // it alive.
  Visit(Inactive::Include, [](SceneObject& object) {
    for (const auto& component : object.components) component->Expire();
    object.Expire();
  });
  // Release needs the parent to find the list, so the parent is cleared only afterwards.
  World::Current().Bury(Release());
  if (SceneObject* formerParent = std::exchange(parent, nullptr)) formerParent->NotifyChildrenChanged();
}

void SceneObject::KeepAcrossScenes() {
  // The mark counts on a root, as SetParent reads it through Root() and clears it below a parent.
  // On an object that is a root already this call changes nothing.
  SetParent(nullptr);
  kept = true;
}

// State

void SceneObject::SetName(std::string newName) {
  name = std::move(newName);
  World::Current().NoteStructureChange();
}

std::string SceneObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

void SceneObject::SetLayer(int newLayer) {
  layer = newLayer;
  World::Current().NoteStructureChange();
}

void SceneObject::SetActive(bool value) {
  if (active == value) return;
  active = value;
  SettleActivity();
}

void SceneObject::UpdateActivity(std::vector<Handle<Component>>& affected) {
  const bool wanted = WantsActivity();
  // The state below depends on the objects' own switches and on this flag, so an unchanged flag
  // ends the walk.
  if (wanted == activeInScene) return;
  // Set before the recursion, because the children's WantsActivity reads it.
  activeInScene = wanted;
  for (const auto& component : components) affected.emplace_back(component.get());
  for (const auto& child : children) child->UpdateActivity(affected);
  for (const auto& component : components) {
    if (wanted) {
      World::Current().QueueFirstRun(*component);
    } else {
      component->StopAllRoutines();
    }
  }
}

void SceneObject::Settle(std::vector<Handle<Component>> affected) {
  // Stable, so equal orders keep the order of collection, parents first: orders 0, -1, 0 run as
  // the second, the first, the third. A list already in order, as when all are equal, skips the
  // sort. Owners are read here, before any component is settled.
  const auto order = [](const Handle<Component>& component) { return component->owner->creationOrder; };
  if (!std::ranges::is_sorted(affected, {}, order)) std::ranges::stable_sort(affected, {}, order);
  for (const Handle<Component>& component : affected) {
    // Settling an earlier component may have destroyed this one, which leaves its handle empty.
    if (component) component->Settle();
  }
}

size_t SceneObject::ComponentsInBranch() const {
  size_t count = components.size();
  for (const auto& child : children) count += child->ComponentsInBranch();
  return count;
}

void SceneObject::SettleActivity() {
  World::Current().NoteStructureChange();
  std::vector<Handle<Component>> affected;
  // Room for all that may be collected at once: a woken copy or a shown screen brings hundreds.
  if (WantsActivity() != activeInScene) affected.reserve(ComponentsInBranch());
  // The flags of the whole branch are final before the first component is settled, so a hook
  // doesn't meet a half-switched branch.
  UpdateActivity(affected);
  Settle(std::move(affected));
}

// Hierarchy

SceneObject& SceneObject::Root() const { return parent ? parent->Root() : const_cast<SceneObject&>(*this); }

// The list that owns the object, derived from parent and dormant. Neither may change while the
// object is in a list, or Release would look in the wrong one.
SceneObject::Owned& SceneObject::Siblings() const {
  if (parent) return parent->children;
  return dormant ? World::Current().dormantRoots : World::Current().roots;
}

// The result is the sole owner, so dropping it deletes the object. Parent still names the old one;
// the caller updates it and places the object again.
std::unique_ptr<SceneObject> SceneObject::Release() {
  Owned& siblings = Siblings();
  const auto place = FindOwned(siblings, this);
  std::unique_ptr<SceneObject> self = std::move(*place);
  siblings.erase(place);
  World::Current().NoteStructureChange();
  return self;
}

void SceneObject::SetParent(Handle<SceneObject> newParent, Keep keep) {
  if (newParent.Get() == parent || dying || !IsAlive()) return;
  // Checked before anything changes, so a throw leaves the tree as it was. The object itself
  // counts as within, so it cannot be its own parent either.
  if (newParent && newParent->IsWithin(*this)) throw Error(Path() + " cannot become its own descendant");

  // The world pose and the root's marks are read under the old parent, before Release.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = WorldScale();
  const Handle<SceneObject> formerParent = parent;
  const bool wasKept = Root().kept;
  const bool wasDormant = IsDormant();

  std::unique_ptr<SceneObject> self = Release();
  parent = newParent.Get();
  // Both marks live on roots. A child taken out of a kept or dormant tree becomes a root with the
  // same mark; under a new parent that tree's root decides.
  kept = !parent && wasKept;
  dormant = !parent && wasDormant;
  Siblings().push_back(std::move(self));
  World::Current().NotePlacement();
  InvalidatePose();
  if (keep == Keep::World) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // A world scale of 2 under a parent scaled by 4 is stored as 0.5; an axis the parent flattens
    // gets 0.
    SetLocalScale(parent ? DivideOrZero(worldScale, parent->WorldScale()) : worldScale);
  }

  SettleActivity();
  for (const Handle<Component>& component : FindAllInChildren<Component>(Inactive::Include)) {
    // Components whose creation hook is still due are passed over.
    if (component && component->created) component->RunHook([&] { component->OnParentChanged(); });
  }
  // Both parents are held by handle, since the hooks above may have destroyed either.
  if (formerParent) formerParent->NotifyChildrenChanged();
  if (newParent) newParent->NotifyChildrenChanged();
}

void SceneObject::DetachChildren() {
  // Walks a snapshot, because SetParent takes the child out of the list being walked.
  for (const Handle<SceneObject>& child : Children()) {
    if (child) child->SetParent(nullptr);
  }
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

void SceneObject::Reserve(size_t childCount, size_t componentCount) {
  children.reserve(children.size() + childCount);
  components.reserve(components.size() + componentCount);
}

std::vector<Handle<SceneObject>> SceneObject::Children() const {
  std::vector<Handle<SceneObject>> snapshot;
  snapshot.reserve(children.size());
  for (const auto& child : children) snapshot.emplace_back(child.get());
  return snapshot;
}

int SceneObject::SiblingIndex() const {
  // A destroyed object has left its list, so there is no place to count.
  return IsAlive() ? static_cast<int>(FindOwned(Siblings(), this) - Siblings().begin()) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!IsAlive()) return;
  Owned& siblings = Siblings();
  // The list holds at least this object, so the upper bound is not below 0. Among three siblings
  // -1 becomes 0 and the largest int becomes 2, which MoveToLastSibling relies on.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (index == SiblingIndex()) return;
  std::unique_ptr<SceneObject> self = Release();
  // The index counts in the list without this object: moving A to 1 in A, B, C leaves B, C and
  // then gives B, A, C.
  siblings.insert(siblings.begin() + index, std::move(self));
  if (parent) parent->NotifyChildrenChanged();
}

void SceneObject::MoveToLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Handle<SceneObject> SceneObject::FindChild(std::string_view path) const {
  for (const auto& child : children) {
    // For "arm/hand" a child "ar" leaves "m/hand" and is passed over, while "arm" leaves "/hand"
    // and is searched for "hand". If that fails the loop goes on, as siblings may share a name.
    if (!path.starts_with(child->name)) continue;
    const std::string_view rest = path.substr(child->name.size());
    if (rest.empty()) return child.get();
    if (!rest.starts_with('/')) continue;
    if (Handle<SceneObject> found = child->FindChild(rest.substr(1))) return found;
  }
  return nullptr;
}

Handle<SceneObject> SceneObject::FindDescendant(std::string_view descendantName) const {
  for (const auto& child : children) {
    if (child->name == descendantName) return child.get();
    if (Handle<SceneObject> found = child->FindDescendant(descendantName)) return found;
  }
  return nullptr;
}

void SceneObject::NotifyChildrenChanged() {
  // Goes by index and reads the size anew, because a hook may add components and move the vector's
  // storage.
  for (size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    if (component.created && !component.dying) component.RunHook([&] { component.OnChildrenChanged(); });
  }
}

// Components

Handle<Component> SceneObject::Add(const ClassInfo& componentClass) {
  // The check must precede the cast, which is static and would accept an object of any class.
  if (!componentClass.IsA(Component::Class())) throw Error(componentClass.Name() + " is not a component");
  auto* component = static_cast<Component*>(componentClass.Create().release());
  Attach(std::unique_ptr<Component>(component));
  return component;
}

Handle<Component> SceneObject::Get(const ClassInfo& componentClass) const {
  for (const auto& component : components) {
    if (component->GetClass().IsA(componentClass)) return component.get();
  }
  return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> owned) {
  if (!IsAlive()) ThrowMissing("scene object " + name);
  Component& component = *components.emplace_back(std::move(owned));
  // The owner is set before the component is queued or settled, as code that handles it reads its
  // owner.
  component.owner = this;
  if (auto* asAnchor = KnownCast<Anchor>(&component)) {
    anchor = asAnchor;
    // The anchor's point now counts towards the local position, so poses worked out without it no
    // longer hold.
    InvalidatePose();
  }
  World::Current().NotePlacement();
  // In an inactive object the first run waits until UpdateActivity queues it.
  if (activeInScene) World::Current().QueueFirstRun(component);
  component.Settle();
}

void SceneObject::Remove(Component& component) {
  if (&component == anchor) {
    // Folds the anchor's point into the stored position, so the object stays where it is and no
    // cache goes stale: position (1, 2, 0) with the point (10, 0) becomes (11, 2, 0). It must
    // happen while the anchor is still set.
    position = LocalPosition();
    anchor = nullptr;
  }
  component.Expire();
  const auto place = FindOwned(components, &component);
  World::Current().Bury(std::move(*place));
  components.erase(place);
}

// Pose

Vec3 SceneObject::AnchorLocalPosition() const { return position + Vec3(anchor->AnchorPoint(), 0); }

void SceneObject::SetLocalPosition(Vec3 value) {
  // The reverse of AnchorLocalPosition: what is stored leaves out the anchor's point, which reads
  // add again.
  SetAnchoredPosition(anchor ? value - Vec3(anchor->AnchorPoint(), 0) : value);
}

void SceneObject::SetAnchoredPosition(Vec3 value) {
  position = value;
  InvalidatePosition();
}

void SceneObject::SetLocalRotation(Quat value) {
  rotation = glm::normalize(value);
  InvalidatePose();
}

void SceneObject::SetLocalScale(Vec3 value) {
  scale = value;
  InvalidatePlacement();
}

void SceneObject::SetPosition(Vec3 value) { SetLocalPosition(parent ? parent->PointToLocal(value) : value); }

Quat SceneObject::FreshRotation() const {
  // Asking the parent refreshes it first, up to the nearest fresh ancestor. So a fresh object has
  // a fresh parent, which lets invalidation stop early.
  worldRotation = parent ? parent->Rotation() * rotation : rotation;
  rotationIsStale = false;
  return worldRotation;
}

void SceneObject::SetRotation(Quat value) {
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

Vec3 SceneObject::WorldScale() const { return parent ? parent->WorldScale() * scale : scale; }

const Mat4& SceneObject::FreshLocalToWorld() const {
  const Vec4 place(LocalPosition(), 1);
  if (axesAreStale) {
    Mat4 local = glm::mat4_cast(rotation);
    // Scaling the columns is the same as turn times scale, so a point is scaled first, then
    // turned, then moved.
    for (int axis = 0; axis < 3; ++axis) local[axis] *= scale[axis];
    local[3] = place;
    localToWorld = parent ? parent->LocalToWorld() * local : local;
  } else if (parent) {
    // Only the object itself moved, so the axes and the parent's matrix are as they were: the last column of the
    // product, by the same products in the same order.
    const Mat4& above = parent->LocalToWorld();
    // With an unturned parent at (10, 0, 0) scaled by 2, the place (3, 0, 0) comes to 2 * 3 + 10 =
    // 16.
    localToWorld[3] = above[0] * place[0] + above[1] * place[1] + above[2] * place[2] + above[3] * place[3];
  } else {
    localToWorld[3] = place;
  }
  // The rotation's flag stays as it is, since worldRotation is a cache of its own.
  poseIsStale = axesAreStale = false;
  return localToWorld;
}

Vec3 SceneObject::PointToLocal(Vec3 world) const {
  if (!IsFinite(world)) return StepToLocal(world);
  if (inverse == Inverse::Moved) {
    // The axes of both matrices are as they were: the last column again, by the same products.
    worldToLocal[3] = Vec4(-(glm::mat3(worldToLocal) * Vec3(LocalToWorld()[3])), 1);
    inverse = Inverse::Kept;
  } else if (inverse == Inverse::Stale) {
    const Mat4& toWorld = LocalToWorld();
    const glm::mat3 axes(toWorld);
    // A zero determinant means a flattened axis. None then stands until the axes change, and
    // points go through StepToLocal, which gives 0 on that axis.
    inverse = glm::determinant(axes) != 0 ? Inverse::Kept : Inverse::None;
    if (inverse == Inverse::Kept) {
      const glm::mat3 back = glm::inverse(axes);
      worldToLocal = Mat4(back);
      // The inverse of "axes * p + place" has -(back * place) as its last column. With scale 2 and
      // place 10, back is 0.5 and the column -5, so 16 gives 8 - 5 = 3.
      worldToLocal[3] = Vec4(-(back * Vec3(toWorld[3])), 1);
    }
  }
  return inverse == Inverse::Kept ? Vec3(worldToLocal * Vec4(world, 1)) : StepToLocal(world);
}

Vec3 SceneObject::StepToLocal(Vec3 world) const {
  // Taken down from the root one object at a time, as a loop over the chain of parents.
  std::array<const SceneObject*, 16> chain;
  std::size_t depth = 0;
  const SceneObject* above = this;
  for (; above && depth < chain.size(); above = above->parent) chain[depth++] = above;
  // The array takes the 16 lowest levels. In a chain of 20, the recursion first brings the point
  // through the upper 4.
  Vec3 point = above ? above->StepToLocal(world) : world;
  // Most groups above a moving object stand exactly where their parents do, unturned and unstretched: taking away +0
  // and dividing by 1 leave every coordinate as it is, and the turn is skipped on the same terms as in FromParent.
  const auto standsAsParent = [](const SceneObject& object) {
    static constexpr Vec3 ORIGIN{0};
    static constexpr Vec3 UNSCALED{1};
    // An anchored object is ruled out because its point moves it even when the stored position is
    // zero.
    return !object.anchor && std::memcmp(&object.position, &ORIGIN, sizeof(Vec3)) == 0 && IsUnturned(object.rotation) &&
           std::memcmp(&object.scale, &UNSCALED, sizeof(Vec3)) == 0;
  };
  while (depth > 0) {
    const SceneObject& level = *chain[--depth];
    // The point is tested again at each level, since the step before may have changed it.
    if (!standsAsParent(level) || !KeptByNoTurn(point)) point = FromParent(level, point);
  }
  return point;
}

void SceneObject::InvalidatePose() {
  // Set even if the pose is stale already: a move of the object's own makes the pose stale but
  // leaves its axes marked fresh.
  axesAreStale = true;
  inverse = Inverse::Stale;
  // A fresh pose needs a fresh parent, so everything below a stale object is stale already.
  if (poseIsStale && rotationIsStale) return;
  // Both flags have to be stale to stop the walk. After a mere move the pose is stale while
  // rotations below may be fresh, and those must still be reached.
  poseIsStale = rotationIsStale = true;
  for (const auto& child : children) child->InvalidatePose();
}

void SceneObject::InvalidatePlacement() {
  axesAreStale = true;
  inverse = Inverse::Stale;
  // Descendants of a stale pose are stale already, so repeated moves between two reads cost no
  // further walk.
  if (std::exchange(poseIsStale, true)) return;
  for (const auto& child : children) child->InvalidatePlacement();
}

void SceneObject::InvalidatePosition() {
  // Stale axes leave no inverse kept, so one that is kept has the axes of the matrix as they still are.
  if (inverse == Inverse::Kept) inverse = Inverse::Moved;
  // The axes keep their flag here, which lets FreshLocalToWorld rebuild the last column alone.
  if (std::exchange(poseIsStale, true)) return;
  // Children get the fuller marking, axes included, because their own shortcut counts on an
  // unmoved parent.
  for (const auto& child : children) child->InvalidatePlacement();
}

}  // namespace tilehaven::engine
