// The UIScreens by their objects' names, with a history of those that were shown. Changing to a screen that is missing
// does nothing.
#pragma once

#include <string_view>

#include "ui/scene/ui_screen.h"

namespace tilehaven::ui {

class ScreenManager {
 public:
  // The first search does this by itself. Of two with one name or class, the newer counts.
  static void CollectAllScreens();
  // The one in the scene, or else a copy of the stored template of that name.
  static Handle<UIScreen> GetScreen(std::string_view screenName);
  template <class T>
  static Handle<T> Get() {
    return GetByClass(T::Class()).template As<T>();
  }
  static Handle<UIScreen> CurrentScreen();

  // Change hides the current screen, and Push leaves it on show.
  static void ChangeScreen(Handle<UIScreen> screen);
  static void ChangeScreen(std::string_view screenName) { ChangeScreen(GetScreen(screenName)); }
  static void PushScreen(Handle<UIScreen> screen);
  static void PushScreen(std::string_view screenName) { PushScreen(GetScreen(screenName)); }
  // Both hide the current screen; only the first shows the one before it.
  static void ChangeToPreviousScreen();
  static void PopScreen();

  static void ClearHistory();
  // Deactivates every screen at once.
  static void ResetAll();
  static void SetAsStartupScreen(Handle<UIScreen> screen);

 private:
  static Handle<UIScreen> GetByClass(const ClassInfo& screenClass);
};

}  // namespace tilehaven::ui
