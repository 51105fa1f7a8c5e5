/*
 * Lets game content play, load, check and stop ads, and manage the registered ad units. The
 * actions that need an inventory look it up through `AdmobManager` at the moment they run, so
 * nothing is found before the ad service has started. `PlayAd` and `LoadAd` report through events,
 * which may come after `Run` has returned. They write their output params before raising the
 * matching event, so that a listener reads values that belong to it. `RegisterAds` makes all of
 * them known to the engine.
 */
#include "base/log.h"
#include "engine/registries.h"
#include "model/codec/json_util.h"
#include "platform/main_thread.h"
#include "services/ads/admob_manager.h"
#include "services/ads/banner_inventory.h"
#include "services/ads/queue_inventories.h"
#include "services/ads/register.h"
#include "services/instant_action.h"

namespace tilehaven::services {
namespace {

using engine::EventParam;
using engine::StringParam;
using platform::OnMainThread;

// One test of the result is enough for callers: it is empty for an unknown name, for a service
// that has not started, and for an inventory of another kind.
template <class Kind>
Shared<Kind> InventoryOf(std::string_view name) {
  return AdmobManager::GetAdInventoryByName(name).As<Kind>();
}

// The ad may be null, since an inventory hands out nothing when no ad could be had. The type at
// the end of the text is then left blank.
std::string UnrecognizedAd(const std::string& unitName, const Shared<platform::Ad>& ad) {
  return Format("AdUnit {0} returns an unrecognized ad type {1}", unitName, ad ? ad->TypeName() : "");
}

// Takes one ad from the named inventory and shows it full screen. A rewarded ad can raise
// `onShow`, `onReward` and `onClose`; an interstitial raises only `onClose`. Either may end in
// `onError`.
class PlayAd final : public InstantAction {
  DECLARE_CLASS(PlayAd, InstantAction);
  StringParam name, adSourceName, rewardType, error;
  engine::FloatParam rewardAmount;
  EventParam onShow, onClose, onReward, onError;

 private:
  void Run() override {
    const Shared<IAdInventoryManager> inventory = AdmobManager::GetAdInventoryByName(name.Get());
    if (!inventory) return Fail(Format("Ad Inventory {0} is not available", name.Get()));
    // Kept for the callback, because an interstitial that cannot be shown is handed back to its
    // queue with `CloseAd`.
    const Handle<QueueInventory> source = inventory.As<QueueInventory>().Get();
    // A missing ad does not come through `Fail` here: it reaches `Play` as null, and the second
    // callback is left to disposed inventories.
    inventory->Consume({this, [this, source](const Shared<platform::Ad>& ad) { Play(ad, source); }},
                       {this, &PlayAd::Fail});
  }

  void Play(const Shared<platform::Ad>& received, Handle<QueueInventory> source) {
    const auto ad = received.As<platform::FullScreenAd>();
    // Covers both a null ad and one that is not full screen, such as a banner view.
    if (!ad) return Fail(UnrecognizedAd(name.Get(), received));
    // Set before the ad is shown, so that listeners of the events that follow can already read it.
    adSourceName.Set(ad->AdSourceName());
    ad->Format() == platform::AdFormat::Rewarded ? PlayRewarded(*ad) : PlayInterstitial(ad, *source);
  }

  // An interstitial that is not ready counts as closed, so a flow that waits for `onClose` goes
  // on. `PlayRewarded` reports the same case through `onError`.
  void PlayInterstitial(const Shared<platform::FullScreenAd>& ad, QueueInventory& source) {
    if (!ad->CanShow()) {
      log::Warning("Interstitial ad is not ready yet. Please try again later");
      source.CloseAd(ad);
      return Raise(onClose);
    }
    // Also when it opens, so that the game moves on behind the ad.
    const Callback<> close = OnMainThread<>(this, [this] { Raise(onClose); });
    // Attached before `Show`, so that no event of the showing is missed. Opening and closing share
    // one callback, so an ad that does both passes through it twice.
    ad->AddHandlers({.opened = close, .closed = close, .failedToShow = OnMainThread<std::string>(this, &PlayAd::Fail)});
    // The argument is the reward callback, which an interstitial leaves empty.
    ad->Show({});
  }

  // The handlers and the reward callback all hop to the main thread before they touch the params
  // or raise events.
  void PlayRewarded(platform::FullScreenAd& ad) {
    if (!ad.CanShow()) return Fail("Rewarded ad is not ready yet. Please try again later");
    ad.AddHandlers({.opened = OnMainThread<>(this, [this] { Raise(onShow); }),
                    .closed = OnMainThread<>(this, [this] { StartRoutine(CloseNextFrame()); }),
                    .failedToShow = OnMainThread<std::string>(this, &PlayAd::Fail)});
    ad.Show(OnMainThread<platform::AdReward>(this, &PlayAd::Reward));
  }

  // A reward that is reported together with the close comes first this way.
  engine::Routine CloseNextFrame() {
    co_await engine::NextFrame();
    Raise(onClose);
  }

  // Both params are set before `onReward` is raised. The amount is held as a float, which is exact
  // for whole numbers up to 16777216; 16777217 would read as 16777216.
  void Reward(const platform::AdReward& reward) {
    rewardType.Set(reward.type);
    rewardAmount.Set(static_cast<float>(reward.amount));
    Raise(onReward);
  }

  // The common end of each failure: a disposed inventory, an ad that cannot be used, and one that
  // fails to show.
  void Fail(const std::string& text) {
    error.Set(text);
    Raise(onError);
  }
};
DEFINE_CLASS(PlayAd, "Nimbra.Admob.Actions.PlayAd", FIELD(name), FIELD(adSourceName), FIELD(onShow), FIELD(onClose),
             FIELD(onReward), FIELD(rewardType), FIELD(rewardAmount), FIELD(onError), FIELD(error));

// Asks a banner inventory for its view and shows it when it arrives.
class LoadAd final : public InstantAction {
  DECLARE_CLASS(LoadAd, InstantAction);
  StringParam name, error;
  EventParam onSuccess, onError;

 private:
  void Run() override {
    const Shared<IAdInventoryManager> inventory = AdmobManager::GetAdInventoryByName(name.Get());
    if (!inventory) {
      error.Set("Inventory null");
      return Raise(onError);
    }
    if (inventory.As<BannerAdInventoryManager>()) inventory->Consume({this, &LoadAd::Show});
  }

  // Receives null when the load failed; the error text is then set before `onError` goes out.
  void Show(const Shared<platform::Ad>& ad) {
    const auto banner = ad.As<platform::BannerView>();
    banner ? banner->Show() : error.Set(UnrecognizedAd(name.Get(), ad));
    // The outcome is chosen now but raised from a posted call, so listeners run after the
    // inventory's own load handler has returned. One that stops the banner therefore does not
    // destroy it inside that handler.
    platform::Post(Callback<>(this, [this, outcome = banner ? onSuccess : onError] { Raise(outcome); }));
  }
};
DEFINE_CLASS(LoadAd, "Nimbra.Admob.Actions.LoadAd", FIELD(name), FIELD(onSuccess), FIELD(onError), FIELD(error));

// With no ad ready, the outputs keep their values.
class CheckAdInventory final : public InstantAction {
  DECLARE_CLASS(CheckAdInventory, InstantAction);
  AdType type = AdType::Interstitial;
  engine::StringListParam names;
  StringParam adUnitName;
  engine::IntParam availableAd;
  bool verbose = false;

 private:
  void Run() override {
    const std::vector<std::string> priorities = names.Get();
    if (verbose) {
      log::Info("Priorities Names(stringValues) : {0}, Array Length: {1}", model::JsonUtil::ToJson(priorities),
                priorities.size());
    }
    // The order of the names is the priority, and the first with an ad ready ends the search. With
    // type `Rewarded`, names "high" and "low" and counts of 0 and 2, the outputs become
    // "Rewarded_low" and 2.
    for (const std::string& priority : priorities) {
      if (verbose) log::Info("GetAdInventoryByTypeAndPriority({0}, {1})", EnumName(type), priority);
      const auto inventory = AdmobManager::GetAdInventoryByTypeAndPriority(type, priority);
      if (inventory && inventory->AvailableCount() > 0) return Report(*inventory);
    }
  }

  void Report(const IAdInventoryManager& found) {
    availableAd.Set(found.AvailableCount());
    adUnitName.Set(found.GetAdUnit()->Name());
    if (!verbose) return;
    log::Info("Found an ad to display. AdUnit Name: {0}, AvailableCount: {1}", adUnitName.Get(), availableAd.Get());
  }
};
DEFINE_CLASS(CheckAdInventory, "Nimbra.Admob.Actions.CheckAdInventory", FIELD(type), FIELD(names), FIELD(adUnitName),
             FIELD(availableAd), FIELD(verbose));

// Destroys the view of a banner unit but leaves its inventory registered, so `LoadAd` can bring up
// a new one. Other kinds of unit are left alone.
class StopAd final : public InstantAction {
  DECLARE_CLASS(StopAd, InstantAction);
  StringParam name;

 private:
  void Run() override {
    if (const auto banner = InventoryOf<BannerAdInventoryManager>(name.Get())) banner->Unconsume();
  }
};
DEFINE_CLASS(StopAd, "Nimbra.Admob.Actions.StopAd", FIELD(name));

// Acts on the view that exists now. Without one nothing happens, and the choice is not kept for a
// banner loaded later.
class SetBannerAdVisibility final : public InstantAction {
  DECLARE_CLASS(SetBannerAdVisibility, InstantAction);
  StringParam name;
  bool visible = false;

 private:
  void Run() override {
    const auto banner = InventoryOf<BannerAdInventoryManager>(name.Get());
    if (banner) visible ? banner->ShowBanner() : banner->HideBanner();
  }
};
DEFINE_CLASS(SetBannerAdVisibility, "Nimbra.Admob.Actions.SetBannerAdVisibility", FIELD(name), FIELD(visible));

// Only a rewarded inventory is refreshed; a name that belongs to another kind is ignored.
class RefreshRewardedAdInventory final : public InstantAction {
  DECLARE_CLASS(RefreshRewardedAdInventory, InstantAction);
  std::string name;

 private:
  void Run() override {
    if (const auto rewarded = InventoryOf<RewardedAdInventoryManager>(name)) rewarded->UpdateAdInventory();
  }
};
DEFINE_CLASS(RefreshRewardedAdInventory, "Nimbra.Admob.RefreshRewardedAdInventory", FIELD(name));

// Also starts the ad service if need be. No completion callback is passed, so the units may not be
// registered yet when the next action runs.
class RegisterAllAdUnits final : public InstantAction {
  DECLARE_CLASS(RegisterAllAdUnits, InstantAction);
  std::string label;

 private:
  void Run() override { AdmobManager::RegisterAllAdUnits(label); }
};
DEFINE_CLASS(RegisterAllAdUnits, "Nimbra.Admob.Actions.RegisterAllAdUnits", FIELD(label));

class UnregisterAdUnit final : public InstantAction {
  DECLARE_CLASS(UnregisterAdUnit, InstantAction);
  std::string name;

 private:
  void Run() override { AdmobManager::UnregisterAdUnit(name); }
};
DEFINE_CLASS(UnregisterAdUnit, "Nimbra.Admob.Actions.UnregisterAdUnit", FIELD(name));

// May run repeatedly: `Initialize` returns early when the service has started or is starting.
class InitAdmob final : public InstantAction {
  DECLARE_CLASS(InitAdmob, InstantAction);

 private:
  void Run() override { AdmobManager::Initialize(); }
};
DEFINE_CLASS(InitAdmob, "Nimbra.Admob.Actions.InitAdmob");

}  // namespace

// The settings asset has to be registered as well, because `RegisterAllAdUnits` loads its units as
// assets of that type.
void RegisterAds(engine::Registries& registries) {
  registries.assets.Add<AdUnitSetting>();
  registries.actions.Add<PlayAd, LoadAd, CheckAdInventory, StopAd, SetBannerAdVisibility, RefreshRewardedAdInventory,
                         RegisterAllAdUnits, UnregisterAdUnit, InitAdmob>();
}

}  // namespace tilehaven::services
