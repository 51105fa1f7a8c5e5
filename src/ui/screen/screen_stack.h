// The open screens, as a heap by sort order and then by age. Only the top one answers Back/Escape. The order is read
// when a screen joins or leaves, so a screen that is raised afterwards does not become the top by that.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/screen/ui_screen_controller.h"

namespace tilehaven::ui {

class UIScreenStack final : public engine::Component {
  DECLARE_CLASS(UIScreenStack, engine::Component);

  static constexpr bool USE_SCREENSTACK = true;

  // The stack is made on demand, and goes with its scene and the screens under it.
  static void Create();
  static void Add(Handle<UIScreenController> screen);
  static bool Remove(Handle<UIScreenController> screen) { return !current || current->RemoveItem(screen); }
  static bool Pop();
  // A screen leaves as it starts to close, so that a second Escape reaches the one under it. That one is the top from
  // the next frame on: the Escape that closed the first must not close it too.
  static void Leave(Handle<UIScreenController> screen);
  static Handle<UIScreenController> Top();
  // Switches the canvas of every screen.
  static void ShowScreenControllers(bool isShow);

  void AddItem(Handle<UIScreenController> screen);
  bool RemoveItem(Handle<UIScreenController> screen);
  Handle<UIScreenController> PopItem();
  Handle<UIScreenController> TopItem() const { return uiControllers.empty() ? nullptr : uiControllers.front(); }
  int Count() const { return static_cast<int>(uiControllers.size()); }

 private:
  void OnCreate() override;
  void OnDestroy() override;

  void AddItemToHeap(Handle<UIScreenController> screen);
  void RemoveHeapItemAt(int slot);
  void MoveUp(int slot);
  void MoveDown(int slot);
  bool IsAbove(int slot, int other) const;
  void Swap(int first, int second);
  bool HasSlot(int slot) const { return slot >= 0 && slot < Count(); }
  // -1 when it is not there.
  int SlotOf(Handle<UIScreenController> screen) const;

  static inline Handle<UIScreenStack> current;
  int64_t leftAt = -1;
  // The parent of slot k is slot k / 2, so the top has only one child.
  std::vector<Handle<UIScreenController>> uiControllers;
};

}  // namespace tilehaven::ui
