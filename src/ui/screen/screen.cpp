/*
 * Opens screens from catalog templates and keeps one current screen for each ScreenKind. Open
 * reuses that screen or starts a load, whose completion creates the screen and runs the caller's
 * callbacks. The screen claims kind.current in OnCreate, fills and binds itself in OnFirstRun, and
 * gives the place up in OnDestroy. A listener bound to a graph ties both a pending load and the
 * open screen to that graph's running.
 */
#include "ui/screen/screen.h"

#include <map>

#include "base/log.h"
#include "base/run_state.h"
#include "engine/content/catalog.h"
#include "engine/graph/graph.h"
#include "engine/registries.h"
#include "engine/tween/look_tweens.h"
#include "ui/screen/transitions.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

// The opens of each kind whose template is still loading, in this run of the application.
struct OpeningScreens {
  std::map<const ScreenKind*, int> loads;
};

void DismissCurrent(ScreenKind& kind) {
  if (kind.current) kind.current->CloseImmediately();
  // Emptied here and not left to OnDestroy, so that Open finds the place free at once.
  kind.current = nullptr;
}

void LogLoadFailure(const ScreenKind& kind, std::string_view templateName) {
  // The line of the screen's own names neither cause: a wrong address, or a class that content cannot make.
  if (!PerRun<Catalog>().HasAddress(templateName)) log::Error("no template has the address \"{0}\"", templateName);
  const std::string& screenClass = kind.screenClass().Name();
  if (!PerRun<Registries>().components.Find(screenClass)) {
    log::Error("no class {0} is registered: is its Register called?", screenClass);
  }
  if (!kind.loadFailure.empty()) return log::Error("{0} {1}", kind.loadFailure, templateName);
  // Cuts the name at its last "Controller": ShopScreenController is logged as ShopScreen. A name
  // without that word is logged whole, since rfind then gives npos.
  const std::string_view className = kind.screenClass().ShortName();
  log::Error("Cannot load {0} from catalog bundle {1}", className.substr(0, className.rfind("Controller")),
             templateName);
}

// Serves dialogs only; other styles get null. Without a "[Screen Container]" the group just fades.
template <class Zoom, class Fade>
Handle<ScreenTransitionGroup> ZoomAndFade(ScreenBase& screen, TransitionStyle style) {
  if (style.kind != TransitionStyle::Kind::Dialog) return nullptr;
  const auto group = ScreenTransitionGroup::Create(screen.Owner(), style.seconds);
  if (const Node container = screen.Child("[Screen Container]")) group->Add<Zoom>(container);
  group->Add<Fade>(screen.Owner());
  return group;
}

}  // namespace

ScreenListener::ScreenListener(const engine::Graph& graph) : graph(&graph), bound(true) {}

bool ScreenListener::Hears() const { return !bound || (graph && graph->IsRunning()); }

// Not the opposite of Hears: when a bound listener's graph is gone, both are false. A pending load
// is then dropped, but an open screen stays.
bool ScreenListener::Stopped() const { return bound && graph && !graph->IsRunning(); }

// Gives a callback to pass to Open as onComplete.
ScreenOpened SetCloseOnEscape(bool value) {
  return {NO_OWNER, [value](const Handle<UIScreenController>& screen) { screen->closeOnEscape = value; }};
}

void ScreenBase::Open(ScreenKind& kind, std::string_view templateName, bool forceReopen, const ApplyOption& apply,
                      const ScreenOpened& onComplete, const ScreenListener& listener) {
  // Captures copies, because a load may finish after Open has returned and its reference
  // parameters are gone.
  const auto complete = [apply, onComplete, listener](Handle<ScreenBase> screen, bool wasLive) {
    screen->listener = listener;
    Guard("filling a screen", [&] { apply(screen, wasLive); });
    onComplete(screen);
  };
  if (forceReopen) DismissCurrent(kind);
  if (kind.current) return complete(kind.current, true);

  // A count and not a flag, as several opens of one kind can be loading together.
  ++PerRun<OpeningScreens>().loads[&kind];
  // The name is copied for the same reason as above, while kind is held by reference and must
  // outlive the load.
  const auto onLoaded = [&kind, name = std::string(templateName), forceReopen, complete,
                         listener](const AssetLoad<SceneObject>& load) {
    // Counted down before any return, or IsOnItsWay would stay true after a dropped or failed
    // load.
    --PerRun<OpeningScreens>().loads[&kind];
    // A load that the scene's change overtook would build the screen into the next scene.
    if (!listener.Hears()) {
      log::Info("{0} is not opened: the graph that asked for it has stopped", name);
      return load.Release();
    }
    // Another open may have got there first.
    if (forceReopen) DismissCurrent(kind);
    if (kind.current) {
      // The screen that the other open made is used, so this load is not needed.
      load.Release();
    } else if (load.Succeeded()) {
      kind.current = CreateScreenFromCatalog(kind.screenClass(), load).As<ScreenBase>();
    } else {
      log::Warning(load.ErrorText());
      load.Release();
      return LogLoadFailure(kind, name);
    }
    complete(kind.current, false);
  };
  PerRun<Catalog>().Load<SceneObject>(templateName).Then(NO_OWNER, onLoaded);
}

bool ScreenBase::IsOnItsWay(const ScreenKind& kind) {
  const std::map<const ScreenKind*, int>& loads = PerRun<OpeningScreens>().loads;
  const auto opening = loads.find(&kind);
  // An entry stays in the map with 0 once its loads are done, so finding it is not enough.
  return opening != loads.end() && opening->second > 0;
}

void ScreenBase::OnCreate() {
  UIScreenController::OnCreate();
  // A second screen of the same kind removes itself and leaves the first in place.
  if (kind.current && kind.current != this) return Owner().Destroy();
  kind.current = this;
}

void ScreenBase::OnFirstRun() {
  UIScreenController::OnFirstRun();
  // A screen that cannot show its data must still have its way out.
  Guard("filling a screen", [this] { Fill(); });
  Bind();
}

void ScreenBase::OnFrame() {
  UIScreenController::OnFrame();
  // The Closing test keeps Close from being called again on each frame while the screen is on its
  // way out.
  if (!Closing() && listener.Stopped()) Close();
}

void ScreenBase::OnDestroy() {
  UIScreenController::OnDestroy();
  // The comparison matters for a duplicate or an already replaced screen, whose end must not clear
  // the place of the current one.
  if (kind.current == this) kind.current = nullptr;
}

void ScreenBase::CloseOn(std::string_view button) {
  Child(button).OnClick(this, [this] { Close(); });
}

void ScreenBase::BindButton(std::string_view button, const Callback<>& callback, bool thenClose) {
  Child(button).OnClick(this, [&callback] { callback(); });
  if (thenClose) CloseOn(button);
}

// Dialogs animate through these transition groups and the Fade style through the sequences below.
// Each returns null for the other's style, so no screen gets both.
Handle<ScreenTransitionGroup> ScreenBase::GenerateOpenningTransition() {
  return ZoomAndFade<ZoomInTransition, FadeInTransition>(*this, Transition());
}

Handle<ScreenTransitionGroup> ScreenBase::GenerateClosingTransition() {
  return ZoomAndFade<ZoomOutTransition, FadeOutTransition>(*this, Transition());
}

Tween ScreenBase::GenerateOpenningSequence() {
  if (Transition().kind != TransitionStyle::Kind::Fade) return nullptr;
  // The fade runs up to 1, so the screen has to start out invisible.
  canvasGroup->SetAlpha(0);
  return FadeTo(canvasGroup, 1, Transition().seconds);
}

Tween ScreenBase::GenerateClosingSequence() {
  if (Transition().kind != TransitionStyle::Kind::Fade) return nullptr;
  return FadeTo(canvasGroup, 0, Transition().seconds);
}

}  // namespace tilehaven::ui
