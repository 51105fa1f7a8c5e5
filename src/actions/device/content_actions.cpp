// Sizing and loading content, and small changes to the objects of a scene.
#include "actions/device/register.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/hub/configured.h"
#include "core/records/asset_config.h"
#include "engine/canvas/controls/button.h"
#include "engine/content/catalog.h"
#include "engine/registries.h"
#include "engine/scene/world.h"
#include "model/config/config_main.h"
#include "model/config/game_config.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/scene_object_extensions.h"

namespace tilehaven::actions {
namespace {

using core::AssetConfig;
using engine::EventParam;
using engine::StringParam;
using services::InstantAction;
using services::Localizable;

class GetDownloadableSize final : public engine::Action {
  DECLARE_CLASS(GetDownloadableSize, Action);
  engine::StringListParam labels;
  engine::FloatParam bundleSize;  // In megabytes.

 private:
  // FinishLater hands over the callback that ends the action, so the action stays open until the
  // routine calls it.
  void OnEnter() override { StartRoutine(AddUpSizes(FinishLater())); }

  engine::Routine AddUpSizes(Callback<> finish) {
    std::vector<engine::SizeQuery> queries;
    // All sizes are asked for before the first one is awaited, so no label has to wait for
    // another's answer. Without labels the list stays empty and the size becomes 0.
    for (const std::string& label : labels.Get()) queries.push_back(PerRun<engine::Catalog>().GetDownloadSize(label));

    float megabytes = 0;
    for (const engine::SizeQuery& query : queries) {
      co_await query;
      if (query.Succeeded()) {
        // The result counts bytes and a megabyte is a million of them: 25,000,000 gives 25. A
        // failed query adds nothing, so the total then covers only the labels that answered.
        megabytes += static_cast<float>(query.Result()) * 0.000001f;
      } else {
        log::Warning("ERROR!!!");
      }
      // A query is released whether it succeeded or failed, and only after its result has been
      // read.
      query.Release();
    }
    // The size is stored before the action finishes, so whatever follows in the graph can read it.
    bundleSize.Set(megabytes);
    finish();
  }
};
DEFINE_CLASS(GetDownloadableSize, "Nimbra.Tilehaven.Actions.GetDownloadableSize", FIELD(labels), FIELD(bundleSize));

class GetDownloadConfig final : public InstantAction {
  DECLARE_CLASS(GetDownloadConfig, InstantAction);
  StringParam versionNumber;

 private:
  void Run() override {
    const auto main = core::Configured<model::ConfigMain>();
    // Without a ConfigMain the graph gets an empty version instead of an old value.
    versionNumber.Set(main ? main->configSkipDownloadPromptVersion : "");
  }
};
DEFINE_CLASS(GetDownloadConfig, "Nimbra.Tilehaven.Actions.GetDownloadConfig", FIELD(versionNumber));

// Without `waitForComplete` it raises OnComplete twice: at once, and when the texts are there.
class LoadLocalizer final : public InstantAction {
  DECLARE_CLASS(LoadLocalizer, InstantAction);
  StringParam label, errorMessage;
  bool waitForComplete = false;
  bool verbose = false;
  EventParam OnComplete, OnError;

 private:
  void Run() override {
    // A run that comes while an earlier load is still pending would otherwise leave two
    // subscriptions, and one load would raise its event twice.
    Unsubscribe();
    // Both subscriptions are made before the load starts, so an outcome reported during the call
    // below is not missed.
    Localizable::OnAllLocalizablesLoaded().Subscribe(this, &Self::OnLoaded);
    Localizable::OnLocalizablesError().Subscribe(this, &Self::OnFailed);
    Localizable::RegisterAllLocalizables(label.Get());
    // An unknown label is bound to fail, though its error comes only in a later frame.
    if (!waitForComplete && PerRun<engine::Catalog>().HasLabel(label.Get())) Raise(OnComplete);
  }

  // Unsubscribing comes before raising because the event may lead the graph back into Run. Done
  // afterwards, it would remove the subscriptions that the new run has just made.
  void OnLoaded() {
    Unsubscribe();
    Raise(OnComplete);
  }

  // The first outcome, good or bad, ends both subscriptions. The error text is stored before
  // OnError is raised, so the graph can show it on that event. The detailed log line depends on
  // verbose, the event does not.
  void OnFailed(const Error& error) {
    if (verbose) {
      log::Error("Failed to instantiate all Asset Records with label {0}, due to {1}", label.Get(), error.what());
    }
    Unsubscribe();
    errorMessage.Set(error.what());
    Raise(OnError);
  }

  void Unsubscribe() const {
    Localizable::OnAllLocalizablesLoaded().Unsubscribe(this);
    Localizable::OnLocalizablesError().Unsubscribe(this);
  }
};
DEFINE_CLASS(LoadLocalizer, "Nimbra.Tilehaven.Actions.LoadLocalizer", FIELD(label), FIELD(waitForComplete),
             FIELD(verbose), FIELD(errorMessage), FIELD(OnComplete), FIELD(OnError));

// Registers the asset configs of a label. With waiUntilLoaded the action stays open until the load
// has ended; otherwise it finishes before the load is even started.
class RegisterAllAssetConfigs final : public engine::Action {
  DECLARE_CLASS(RegisterAllAssetConfigs, Action);
  std::string label;
  bool waiUntilLoaded = false;

 private:
  void OnEnter() override {
    // An empty label finishes the action at once, and nothing is registered.
    if (label.empty()) return Finish();
    if (waiUntilLoaded) {
      AssetConfig::OnAllAssetConfigsLoaded().Subscribe(this, &Self::OnLoadEnded);
      // A failure ends the wait just as a success does, since the graph would otherwise stay in
      // this state. The graph is not told which of the two it was.
      AssetConfig::OnAssetConfigError().Subscribe(this, [this](const Error&) { OnLoadEnded(); });
    } else {
      Finish();
    }
    AssetConfig::RegisterAllAssetConfigs(label);
  }

  // Both subscriptions go together, so a later load elsewhere cannot finish this action again.
  void OnLoadEnded() {
    AssetConfig::OnAllAssetConfigsLoaded().Unsubscribe(this);
    AssetConfig::OnAssetConfigError().Unsubscribe(this);
    Finish();
  }
};
DEFINE_CLASS(RegisterAllAssetConfigs, "Nimbra.Tilehaven.Actions.RegisterAllAssetConfigs", FIELD(label),
             FIELD(waiUntilLoaded));

// Leaving the state removes every click entry of the target's trigger, not only this one.
class UIEventSubscriber final : public InstantAction {
  DECLARE_CLASS(UIEventSubscriber, InstantAction);
  engine::SceneObjectParam target;
  EventParam onClick;

 private:
  static constexpr auto CLICK = engine::PointerEventType::Click;

  void Run() override {
    // Without a target nothing is subscribed. The trigger entry carries this action as its owner.
    if (const ui::Node node = target.Get()) node.AddEventTrigger(CLICK, {this, [this] { Raise(onClick); }});
  }

  void OnExit() override {
    // The target is read again here, so the parameter must still name the object that Run
    // subscribed to.
    if (const ui::Node node = target.Get()) node.ClearEventTrigger(CLICK);
  }
};
DEFINE_CLASS(UIEventSubscriber, "Nimbra.Tilehaven.Actions.UIEventSubscriber", FIELD(target), FIELD(onClick));

class UIButtonBlockerToggle final : public InstantAction {
  DECLARE_CLASS(UIButtonBlockerToggle, InstantAction);
  engine::SceneObjectParam sceneObject;
  engine::BoolParam isInteractable;

 private:
  void Run() override {
    // An object without a button is passed over.
    if (const auto button = ui::Node(sceneObject.Get()).Get<engine::Button>()) {
      button->SetInteractable(isInteractable.Get());
    }
  }
};
DEFINE_CLASS(UIButtonBlockerToggle, "Nimbra.Tilehaven.Actions.UIButtonBlockerToggle", FIELD(sceneObject),
             FIELD(isInteractable));

class CheckSettingScreenTemplate final : public InstantAction {
  DECLARE_CLASS(CheckSettingScreenTemplate, InstantAction);
  StringParam settingScreenTemplateName;

 private:
  void Run() override {
    // The scene's name decides: one that contains "Match" gets the mini template, and any other
    // gets the full one.
    const bool inMatch = Contains(engine::World::Current().SceneName(), "Match");
    settingScreenTemplateName.Set(inMatch ? "Setting Screen Mini" : "Setting Screen");
  }
};
DEFINE_CLASS(CheckSettingScreenTemplate, "Nimbra.Tilehaven.Actions.CheckSettingScreenTemplate",
             FIELD(settingScreenTemplateName));

}  // namespace

// Adds the concrete actions above to the registries. A new action needs its own place in this list
// besides its DEFINE_CLASS.
void RegisterContentActions(engine::Registries& registries) {
  registries.actions.Add<GetDownloadableSize, GetDownloadConfig, LoadLocalizer, RegisterAllAssetConfigs,
                         UIEventSubscriber, UIButtonBlockerToggle, CheckSettingScreenTemplate>();
}

}  // namespace tilehaven::actions
