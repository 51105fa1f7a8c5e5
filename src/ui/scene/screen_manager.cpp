/*
 * Finds screens by name or class and keeps a stack of those shown, all in one registry per run.
 * The first search sorts the existing screens into live instances and dormant templates, and a
 * template is copied when its name has no instance. Changing and pushing put a screen on the
 * stack, popping takes one off, and the current screen follows the top.
 */
#include "ui/scene/screen_manager.h"

#include "base/log.h"
#include "base/run_state.h"

namespace tilehaven::ui {
namespace {

struct ScreenRegistry {
  // Fills both maps together, because a search by class yields a name that is then looked up among
  // the instances.
  void Enter(const std::string& name, const Handle<UIScreen>& screen) {
    ScreenInstances[name] = screen;
    ScreensByTypeOf[screen->GetClass().Name()] = name;
  }

  bool ScreensCollected = false;
  OrderedMap<std::string, Handle<UIScreen>> ScreenInstances;
  OrderedMap<std::string, Handle<UIScreen>> ScreenTemplates;
  OrderedMap<std::string, std::string> ScreensByTypeOf;
  std::vector<Handle<UIScreen>> ScreenStack;
  Handle<UIScreen> CurrentScreen;
};

ScreenRegistry& Registry() { return PerRun<ScreenRegistry>(); }

ScreenRegistry& Collected() {
  if (!Registry().ScreensCollected) ScreenManager::CollectAllScreens();
  return Registry();
}

}  // namespace

void ScreenManager::CollectAllScreens() {
  Registry().ScreensCollected = true;
  for (const Handle<UIScreen>& screen : UIScreen::All()) {
    const engine::SceneObject& object = screen->Owner();
    if (object.IsDormant()) {
      // Templates get no entry by class; Enter adds one once a copy has been made by name.
      Registry().ScreenTemplates[object.Name()] = screen;
    } else {
      Registry().Enter(object.Name(), screen);
    }
  }
}

Handle<UIScreen> ScreenManager::GetScreen(std::string_view screenName) {
  if (const Handle<UIScreen> screen = Collected().ScreenInstances.ValueOr(screenName)) return screen;
  log::Info("Could not find screen: {0} in scene. Instantiating", screenName);
  const Handle<UIScreen> stored = Registry().ScreenTemplates.ValueOr(screenName);
  if (!stored) {
    log::Error("COULD NOT FIND UI SCREEN: {0}", screenName);
    return nullptr;
  }
  const std::string name(screenName);
  const Handle<UIScreen> copy = stored->Owner().Copy()->Get<UIScreen>();
  // Entered under the name asked for, so the next search finds this copy and makes no second one.
  Registry().Enter(name, copy);
  return copy;
}

Handle<UIScreen> ScreenManager::GetByClass(const ClassInfo& screenClass) {
  if (const std::string* name = Collected().ScreensByTypeOf.Find(screenClass.Name())) return GetScreen(*name);
  log::Error("COULD NOT FIND UI SCREEN BY TYPE: {0}", screenClass.Name());
  return nullptr;
}

Handle<UIScreen> ScreenManager::CurrentScreen() { return Registry().CurrentScreen; }

void ScreenManager::ChangeScreen(Handle<UIScreen> screen) {
  // With an empty screen the current one stays on show, since PushScreen would put nothing in its
  // place.
  if (screen && CurrentScreen()) CurrentScreen()->Hide();
  PushScreen(screen);
}

void ScreenManager::PushScreen(Handle<UIScreen> screen) {
  if (!screen) return;
  Registry().ScreenStack.push_back(screen);
  Registry().CurrentScreen = screen;
  screen->Show();
}

void ScreenManager::ChangeToPreviousScreen() {
  PopScreen();
  if (CurrentScreen()) CurrentScreen()->Show();
}

void ScreenManager::PopScreen() {
  if (CurrentScreen()) CurrentScreen()->Hide();
  std::vector<Handle<UIScreen>>& stack = Registry().ScreenStack;
  if (!stack.empty()) stack.pop_back();
  // With A and B stacked, B goes and A becomes current; after A goes too, there is no current
  // screen.
  Registry().CurrentScreen = stack.empty() ? nullptr : stack.back();
}

void ScreenManager::ClearHistory() {
  Registry().CurrentScreen = nullptr;
  for (std::vector<Handle<UIScreen>>& stack = Registry().ScreenStack; !stack.empty();) {
    const Handle<UIScreen> screen = stack.back();
    stack.pop_back();
    // Hide activates its object in order to fade it, so calling it on an inactive screen would
    // make that screen flash up.
    if (screen && screen->Owner().IsActive()) screen->Hide();
  }
}

void ScreenManager::ResetAll() {
  for (const Handle<UIScreen>& screen : Registry().ScreenInstances.Values()) {
    if (screen) screen->Show(false, false);
  }
}

void ScreenManager::SetAsStartupScreen(Handle<UIScreen> screen) {
  ClearHistory();
  // Cuts short the fades that ClearHistory has just started, so the old screens are gone before
  // the new one shows.
  ResetAll();
  ChangeScreen(screen);
}

}  // namespace tilehaven::ui
