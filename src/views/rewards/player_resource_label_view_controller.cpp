/*
 * Shows a number that rolls to its latest value, with an optional bar and button. Callers write
 * the public fields, which DoUpdate or ShowResourceNow then copies to the desired values, the
 * target last acted on. A changed resource starts a tween that moves the displayed value, and that
 * is the value Redraw writes. The two actions let a graph write the same fields and ask for the
 * same update.
 */
#include "views/rewards/player_resource_label_view_controller.h"

#include "base/format.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/registries.h"
#include "engine/tween/value_tweens.h"
#include "services/instant_action.h"
#include "views/optional_child.h"

namespace tilehaven::views {

using namespace engine;
using ResourceLabel = PlayerResourceLabelViewController;

namespace {

constexpr float ROLL_SECONDS = 0.8f;

// Writes only the fields whose flag is set, by default the resource alone.
class SetResourceLabel final : public services::InstantAction {
  DECLARE_CLASS(SetResourceLabel, Action);

  SceneObjectParam sceneObject;
  bool setResource = true;
  IntParam resource;
  bool setCapacity = false;
  IntParam capacity;
  bool setFormat = false;
  StringParam format;
  bool alsoRequestUpdate = false;

 private:
  void Run() override {
    const Handle<ResourceLabel> label = ui::Node(sceneObject.Get()).Get<ResourceLabel>();
    if (!label) return;
    if (setResource) label->Resource = resource.Get();
    if (setCapacity) label->Capacity = capacity.Get();
    if (setFormat) label->Format = format.Get();
    if (alsoRequestUpdate) label->RequestUpdateContent();
  }
};

class RequestResourceLabelUpdate final : public services::InstantAction {
  DECLARE_CLASS(RequestResourceLabelUpdate, Action);

  SceneObjectParam sceneObject;

 private:
  void Run() override {
    if (const auto label = ui::Node(sceneObject.Get()).Get<ResourceLabel>()) label->RequestUpdateContent();
  }
};

DEFINE_CLASS(SetResourceLabel, "Nimbra.Tilehaven.UI.SetResourceLabel", FIELD(sceneObject), FIELD(setResource),
             FIELD(resource), FIELD(setCapacity), FIELD(capacity), FIELD(setFormat), FIELD(format),
             FIELD(alsoRequestUpdate));
DEFINE_CLASS(RequestResourceLabelUpdate, "Nimbra.Tilehaven.UI.RequestResourceLabelUpdate", FIELD(sceneObject));

}  // namespace

DEFINE_CLASS(PlayerResourceLabelViewController, "Nimbra.Tilehaven.UI.PlayerResourceLabelViewController",
             FIELD(Resource), FIELD(Capacity), FIELD(Format), FIELD(ConstantUpdate));

void ResourceLabel::Register(Registries& registries) {
  registries.components.Add<ResourceLabel>();
  registries.actions.Add<SetResourceLabel, RequestResourceLabelUpdate>();
}

void ResourceLabel::OnFirstRun() {
  Base::OnFirstRun();
  // Starting from the fields makes the first drawing show the value itself, not a roll up from
  // zero.
  displayedResource = desiredResource = Resource;
  desiredCapacity = Capacity;
  btnComponent = Get<Button>();
  Redraw();
}

void ResourceLabel::SlowUpdate() {
  if (ConstantUpdate) DoUpdate();
}

void ResourceLabel::DoUpdate() {
  // The exchange stores the new target and compares the old one, so an unchanged resource leaves a
  // running roll alone.
  if (std::exchange(desiredResource, Resource) != Resource) {
    const auto step = [this](int64_t rolled) {
      if (std::exchange(displayedResource, rolled) != rolled) Redraw();
    };
    // Ends the earlier roll, as both would write the displayed value. The new one starts from what
    // is on screen: a roll from 100 to 200, stopped at 160 by a new value of 50, goes from 160 to
    // 50.
    ongoingTween.Kill();
    ongoingTween = CountTo(this, displayedResource, desiredResource, ROLL_SECONDS, step).Unscaled();
    ongoingTween.OnComplete(this, [this] {
      displayedResource = desiredResource;
      Redraw();
    });
  }
  if (std::exchange(desiredCapacity, Capacity) != Capacity) Redraw();
}

void ResourceLabel::ShowResourceNow() {
  // Killed first, or a running roll would go on overwriting the value set here.
  ongoingTween.Kill();
  displayedResource = desiredResource = Resource;
  desiredCapacity = Capacity;
  Redraw();
}

void ResourceLabel::Redraw() {
  if (const ui::Node label = Child("[Label]")) {
    label.SetText(tilehaven::Format(Format, displayedResource, desiredCapacity));
  }
  // A displayed value of 30 with a capacity of 120 fills a quarter.
  if (const Handle<Image> bar = Child("[Fill Bar]").Get<Image>()) {
    // With no capacity, anything at all fills it.
    bar->SetFillAmount(static_cast<float>(displayedResource) /
                       static_cast<float>(desiredCapacity ? desiredCapacity : 1));
  }
  ShowIfPresent(Child("[Button]"), btnComponent && btnComponent->IsInteractable());
}

}  // namespace tilehaven::views
