/*
 * Adds a fixed set of widget classes to the component registry and one action, private to this
 * file, to the action registry. The action hands a duration from a graph to the countdown label on
 * a given object.
 */
#include "ui/widgets/register.h"

#include "engine/graph/action.h"
#include "engine/registries.h"
#include "ui/widgets/animated_grid_layout.h"
#include "ui/widgets/clickable_object.h"
#include "ui/widgets/countdown_label.h"
#include "ui/widgets/dialog_ribbon.h"
#include "ui/widgets/saga_map.h"
#include "ui/widgets/small_widgets.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

class SetCountdownLabelDuration final : public Action {
  DECLARE_CLASS(SetCountdownLabelDuration, Action);

  SceneObjectParam sceneObject;
  FloatParam duration;

 private:
  void OnEnter() override {
    // The action is over in the step that enters it, whether or not the object carries a label, so
    // the graph goes on at once and does not wait for the countdown.
    Finish();
    if (const auto label = Node(sceneObject.Get()).Get<CountdownLabel>()) label->SetDuration(duration.Get());
  }
};

DEFINE_CLASS(SetCountdownLabelDuration, "Nimbra.Tilehaven.UI.SetCountdownLabelDuration", FIELD(sceneObject),
             FIELD(duration));

}  // namespace

void RegisterWidgets(Registries& registries) {
  registries.components.Add<CountdownLabel, AnimatedGridLayout, ClickableObject, ClickableObjectManager, ScaleToParent,
                            CopySizeFromObject, ContinuousRotation, DialogRibbon, HideAfterAnimation,
                            RichText_SortLayer_Script, SagaMap, SagaMapGate>();
  registries.actions.Add<SetCountdownLabelDuration>();
}

}  // namespace tilehaven::ui
