/*
 * Keeps the open screens in a single component whose vector is a binary heap, with the
 * highest-ranked screen in slot 0. The static functions work on that one instance, which Create
 * makes when Add or Pop needs it. Joining and leaving restore the heap order by moving one screen
 * up or down, and Leave also notes the frame, which Top checks.
 */
#include "ui/screen/screen_stack.h"

#include <algorithm>
#include <climits>

#include "base/log.h"
#include "engine/scene/time.h"

namespace tilehaven::ui {
namespace {

// While a scene unloads, screens and their canvases go in any order.
std::pair<int, int64_t> Rank(const Handle<UIScreenController>& screen) {
  // Pairs compare by sort order first and by instance id on a tie: (10, 7) is above (10, 3) but
  // below (11, 1). A screen without a canvas sinks to the bottom, and a null handle lies below
  // even that.
  if (!screen) return {INT_MIN, INT64_MIN};
  return {screen->canvas ? screen->SortOrder() : INT_MIN, screen->InstanceId()};
}

}  // namespace

DEFINE_CLASS(UIScreenStack, "UIToolKit.UIScreenStack");

void UIScreenStack::Create() {
  // Add and Pop use `current` right after this call, so OnCreate has to have set it by then.
  if (!current) engine::SceneObject::Create("UIScreenStack")->Add<UIScreenStack>();
}

void UIScreenStack::Add(Handle<UIScreenController> screen) {
  Create();
  current->AddItem(screen);
}

void UIScreenStack::Leave(Handle<UIScreenController> screen) {
  if (current && current->RemoveItem(screen)) current->leftAt = engine::Time::FrameCount();
}

// If a listed screen left in frame 100, this gives null for the rest of frame 100, even if another
// screen joins meanwhile.
Handle<UIScreenController> UIScreenStack::Top() {
  return current && current->leftAt != engine::Time::FrameCount() ? current->TopItem() : nullptr;
}

// Takes the top screen off the list without closing it. Unlike Leave it does not note the frame,
// so the next screen is the top at once.
bool UIScreenStack::Pop() {
  Create();
  return bool(current->PopItem());
}

void UIScreenStack::ShowScreenControllers(bool isShow) {
  if (!current) return;
  for (const Handle<UIScreenController>& screen : current->uiControllers) {
    if (screen && screen->canvas) screen->canvas->SetEnabled(isShow);
  }
}

void UIScreenStack::OnCreate() {
  // A second instance gives way to the first, and the test in OnDestroy keeps its end from
  // clearing `current`.
  if (current) return Destroy();
  current = this;
}

void UIScreenStack::OnDestroy() {
  if (current == this) current = nullptr;
}

void UIScreenStack::AddItem(Handle<UIScreenController> screen) {
  if (!screen) return log::Warning("ScreenController is null");
  if (screen->Closing()) return log::Warning("Cannot push closing screen {0} in the list", screen->Owner().Name());
  if (SlotOf(screen) >= 0) return log::Info("The screen {0} is already in the list", screen->Owner().Name());
  screen->Owner().SetParent(Owner());
  AddItemToHeap(screen);
}

// False means that nothing was removed, whether the handle was null or the screen was not listed;
// Leave then does not note the frame.
bool UIScreenStack::RemoveItem(Handle<UIScreenController> screen) {
  if (!screen) {
    log::Warning("ScreenController is null");
    return false;
  }
  const int slot = SlotOf(screen);
  if (slot >= 0) RemoveHeapItemAt(slot);
  return slot >= 0;
}

Handle<UIScreenController> UIScreenStack::PopItem() {
  if (uiControllers.empty()) {
    log::Warning("Cannot pop the UIScreenlist as it is already empty");
    return nullptr;
  }
  const Handle<UIScreenController> top = TopItem();
  RemoveHeapItemAt(0);
  return top;
}

void UIScreenStack::AddItemToHeap(Handle<UIScreenController> screen) {
  if (!screen) throw Error("Screen controller is null.");
  if (SlotOf(screen) >= 0) throw Error("Screen controller is already in the uiControllers.");
  uiControllers.push_back(screen);
  MoveUp(Count() - 1);
}

void UIScreenStack::RemoveHeapItemAt(int slot) {
  if (!HasSlot(slot)) throw Error("Invalid argument.");
  Swap(slot, Count() - 1);
  uiControllers.pop_back();
  // The former last screen now fills the gap and may come from another branch, so it may have to
  // go either way. If the removed slot was itself the last, nothing needs moving.
  if (HasSlot(slot)) IsAbove(slot, slot / 2) ? MoveUp(slot) : MoveDown(slot);
}

void UIScreenStack::MoveUp(int slot) {
  // From slot 5 the path is 2, 1, 0. Slot 0 is its own parent and does not rank above itself,
  // which ends the loop.
  for (; IsAbove(slot, slot / 2); slot /= 2) Swap(slot, slot / 2);
}

void UIScreenStack::MoveDown(int slot) {
  int highest = slot;
  // The higher of the two children must rise, or it would end up below its sibling. For slot 0 the
  // first child is slot 0 itself, which changes nothing.
  for (const int child : {2 * slot, 2 * slot + 1}) {
    if (HasSlot(child) && IsAbove(child, highest)) highest = child;
  }
  if (highest == slot) return;
  Swap(slot, highest);
  MoveDown(highest);
}

bool UIScreenStack::IsAbove(int slot, int other) const {
  return Rank(uiControllers[slot]) > Rank(uiControllers[other]);
}

void UIScreenStack::Swap(int first, int second) {
  if (!HasSlot(first)) throw Error("Invalid first argument.");
  if (!HasSlot(second)) throw Error("Invalid second argument.");
  std::swap(uiControllers[first], uiControllers[second]);
}

int UIScreenStack::SlotOf(Handle<UIScreenController> screen) const {
  const auto found = std::ranges::find(uiControllers, screen);
  return found == uiControllers.end() ? -1 : static_cast<int>(found - uiControllers.begin());
}

}  // namespace tilehaven::ui
