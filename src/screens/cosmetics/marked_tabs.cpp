/*
 * Keeps one tab of a row marked by switching the first child of each tab, with the current tab
 * held by the caller.
 */
#include "screens/cosmetics/marked_tabs.h"

#include <string_view>

#include "engine/scene/scene_object.h"

namespace tilehaven::screens {
namespace {

constexpr std::string_view MARK = "Toggled";

void ShowMark(const Handle<engine::SceneObject>& tab, bool shown) {
  if (tab && tab->ChildCount() > 0) tab->ChildAt(0).SetActive(shown);
}

}  // namespace

bool IsMarkedTab(const engine::SceneObject& object) {
  return object.ChildCount() > 0 && object.ChildAt(0).Name() == MARK;
}

void MoveTabMark(Handle<engine::SceneObject>& current, const Handle<engine::SceneObject>& tab) {
  // Hiding comes first, so a tab that is already current ends up marked.
  ShowMark(current, false);
  ShowMark(tab, true);
  current = tab;
}

}  // namespace tilehaven::screens
