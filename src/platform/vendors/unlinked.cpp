/*
 * Stands in for the vendor services with objects that do nothing but answer. A request that owes
 * its caller an answer gets one through `Post`, mostly a failure with the text from `SayUnlinked`,
 * so that no caller waits for it in vain. Queries report nothing found or not started, and plain
 * notices are mostly dropped in silence. `ProvideUnlinkedVendors` registers one object per group
 * of interfaces, and has to run before the game looks any of them up.
 */
#include "platform/vendors/unlinked.h"

#include "base/log.h"
#include "base/run_state.h"
#include "platform/main_thread.h"
#include "platform/vendors/ad_network.h"
#include "platform/vendors/messaging.h"
#include "platform/vendors/reporting.h"
#include "platform/vendors/sign_in.h"
#include "platform/vendors/store_prices.h"

namespace tilehaven::platform {
namespace {

// Logs the text and also returns it, so that the same words can serve as the caller's error: "ad"
// gives "No ad service is linked."
std::string SayUnlinked(std::string_view kind) {
  std::string text = Format("No {0} service is linked.", kind);
  log::Info(text);
  return text;
}

// The overrides here and in the classes below are private, yet callers reach them through the
// public interface.
class NoBanner final : public BannerView {
  void Load(Handlers handlers) override { Post(handlers.failedToLoad, SayUnlinked("ad")); }
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
};

class NoAds final : public AdNetwork {
  // Drops the callback, because by the contract of `AdNetwork` a service that cannot start never
  // answers.
  void Initialize(Callback<std::vector<AdAdapter>>) override { SayUnlinked("ad"); }
  void Load(AdFormat, const std::string&, Callback<AdLoadAnswer> onAnswer) override {
    // The null ad together with an error marks the load as failed.
    Post(onAnswer, {nullptr, SayUnlinked("ad")});
  }
  // Gives a real object instead of null, so a caller can show, hide and destroy it as usual. The
  // failure arrives when the banner is loaded.
  Shared<BannerView> CreateBanner(const std::string&, BannerSize, BannerPosition) override {
    return MakeShared<NoBanner>();
  }
};

// `Analytics` and `CrashReports` both declare `SetUserId` with the same signature, so the single
// override below serves both.
class NoReporting final : public Analytics, public CrashReports, public Attribution {
  void CheckDependencies(Callback<std::optional<DependencyStatus>> onAnswer) override {
    SayUnlinked("analytics, crash report or push");
    // A definite status, unlike an empty answer, which would mean that the check itself broke.
    Post(onAnswer, DependencyStatus::Missing);
  }
  std::string DefaultApp() const override { return {}; }
  void LogEvent(const std::string&, const EventParameters&) override {}
  void SetUserId(const std::string&) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
  void Log(const std::string&) override {}
  void SetCustomKey(const std::string&, const std::string&) override {}
  void Report(const std::exception&) override {}
  void SendEvent(const std::string&, const EventParameters&) override { SayUnlinked("attribution"); }
};

// Inside this class `Post` names the notification method and hides the free function that the
// other classes answer with. An answer added here would have to qualify the call.
class NoMessaging final : public PushMessaging, public DeepLinks, public LocalNotifications {
  void Subscribe(Callback<std::string>, Callback<std::string>) override { SayUnlinked("push"); }
  void Subscribe(Callback<DeepLink>) override { SayUnlinked("deep link"); }
  bool Initialize() override {
    SayUnlinked("notification");
    // False tells the caller that the service has not started, in line with `IsInitialized`.
    return false;
  }
  bool IsInitialized() const override { return false; }
  void Post(const LocalNotification&) override {}
  void Schedule(int64_t, const LocalNotification&) override {}
  void Cancel(int) override {}
};

class NoSocialNetwork final : public SocialNetwork {
  void Initialize(Callback<> onDone, Callback<bool>) override {
    SayUnlinked("social network");
    // The interface promises `onDone` even when the start fails, so startup code that waits for it
    // goes on. `IsInitialized` then tells the truth.
    Post(onDone);
  }
  bool IsInitialized() const override { return false; }
  void LogAppActivation() override {}
  void FetchDeferredAppLink() override {}
  void EnableAdvertiserTracking() override {}
  void LogIn(const std::vector<std::string>&, Callback<std::string> onAnswer) override {
    // The error text is only half of the answer: `CurrentToken` stays without a value, so
    // `IsLoggedIn` is false afterwards too.
    Post(onAnswer, SayUnlinked("sign-in"));
  }
  std::optional<AccessToken> CurrentToken() const override { return std::nullopt; }
  void Get(const std::string&, Callback<SocialAnswer> onAnswer) override {
    // The first value is the error, the second the body. A text in `error` is what marks the
    // request as failed.
    Post(onAnswer, {SayUnlinked("social network"), ""});
  }
};

class NoAuthentication final : public Authentication {
  void ChooseAccount(const std::string&, Callback<AuthAnswer> onAnswer) override { Refuse(onAnswer); }
  void SignIn(const std::string&, Callback<AuthAnswer> onAnswer) override { Refuse(onAnswer); }
  std::optional<std::string> CurrentUserId() const override { return std::nullopt; }
  void RefreshIdToken(Callback<AuthAnswer> onAnswer) override { Refuse(onAnswer); }

  // The shared answer to all three requests. It is `Failed` and not `Cancelled`, since the player
  // was never asked.
  static void Refuse(const Callback<AuthAnswer>& onAnswer) {
    Post(onAnswer, {AuthAnswer::Outcome::Failed, SayUnlinked("sign-in")});
  }
};

class NoStore final : public StorePrices {
  // Says nothing in the log, unlike most requests above: a missing price is a normal answer of
  // this interface.
  std::optional<StorePrice> Find(std::string_view) const override { return std::nullopt; }
};

// Registers one `Form` under each of the listed interfaces. They share that single object, so
// state added to a form would be seen through all its interfaces. A form must derive publicly from
// each one, or the pointer does not convert.
template <class Form, class... Interfaces>
void ProvideAs() {
  const auto form = std::make_shared<Form>();
  (Provide<Interfaces>(form), ...);
}

}  // namespace

// An interface added to the vendor headers needs a form here and an `INSTANTIATE_USE` line below.
void ProvideUnlinkedVendors() {
  ProvideAs<NoAds, AdNetwork>();
  ProvideAs<NoReporting, Analytics, CrashReports, Attribution>();
  ProvideAs<NoMessaging, PushMessaging, DeepLinks, LocalNotifications>();
  ProvideAs<NoSocialNetwork, SocialNetwork>();
  ProvideAs<NoAuthentication, Authentication>();
  ProvideAs<NoStore, StorePrices>();
}

}  // namespace tilehaven::platform

namespace tilehaven {
INSTANTIATE_USE(platform::AdNetwork);
INSTANTIATE_USE(platform::Analytics);
INSTANTIATE_USE(platform::Attribution);
INSTANTIATE_USE(platform::Authentication);
INSTANTIATE_USE(platform::CrashReports);
INSTANTIATE_USE(platform::DeepLinks);
INSTANTIATE_USE(platform::LocalNotifications);
INSTANTIATE_USE(platform::PushMessaging);
INSTANTIATE_USE(platform::SocialNetwork);
INSTANTIATE_USE(platform::StorePrices);
}  // namespace tilehaven
