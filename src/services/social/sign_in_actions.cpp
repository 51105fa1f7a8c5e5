/*
 * Defines the actions through which content signs players in and asks who is signed in. An
 * action's Run asks the social network or the authentication service, the answer comes back to a
 * member callback, and the result goes into parameters before an event is raised, so that whatever
 * the event starts can read them. Google sign-in is a chain of several such answers. The Apple
 * actions contact no service: the init does nothing, and the others report an unsupported
 * platform.
 */
#include "engine/registries.h"
#include "platform/main_thread.h"
#include "platform/settings.h"
#include "platform/vendors/sign_in.h"
#include "services/instant_action.h"
#include "services/social/facebook_utilities.h"
#include "services/social/register.h"

namespace tilehaven::services {
namespace {

using engine::EventParam;
using engine::StringParam;
using platform::AuthAnswer;
using platform::Authentication;
using platform::OnMainThread;
using platform::SocialNetwork;
using Outcome = AuthAnswer::Outcome;

// Tells whether a user is signed in; without one the parameters keep their values.
bool WriteAccessToken(const StringParam& text, const StringParam& userId) {
  const std::optional<platform::AccessToken> token = Use<SocialNetwork>().CurrentToken();
  if (!token) return false;
  text.Set(token->text);
  userId.Set(token->userId);
  return true;
}

// The first run initializes the network and waits for OnInitialized. Once the network is
// initialized, a run only logs the activation and raises onSuccess at once, without repeating the
// app link and tracking steps.
class FacebookInit final : public InstantAction {
  DECLARE_CLASS(FacebookInit, InstantAction);
  EventParam onSuccess, onError, onAppHide, onAppShow;

 private:
  void Run() override {
    auto& social = Use<SocialNetwork>();
    if (!social.IsInitialized()) {
      // OnHideApp is passed along only here, so the hide and show events belong to the action that
      // started the initialization, not to a later one that finds it done.
      return social.Initialize({this, &FacebookInit::OnInitialized}, {this, &FacebookInit::OnHideApp});
    }
    social.LogAppActivation();
    Raise(onSuccess);
  }
  void OnInitialized() {
    auto& social = Use<SocialNetwork>();
    // The callback brings no result, so the state is asked for again to tell success from failure.
    if (!social.IsInitialized()) return Raise(onError);
    social.LogAppActivation();
    social.FetchDeferredAppLink();
    social.EnableAdvertiserTracking();
    Raise(onSuccess);
  }
  void OnHideApp(bool covered) { Raise(covered ? onAppHide : onAppShow); }
};
DEFINE_CLASS(FacebookInit, "Nimbra.FacebookSDK.Actions.FacebookInit", FIELD(onSuccess), FIELD(onError),
             FIELD(onAppHide), FIELD(onAppShow));

// Refreshes loggedIn and, when there is a token, the token and user id as well. Signed out, the
// last two keep what they held, so loggedIn has to be read first.
class FacebookHasLogin final : public engine::RepeatableAction {
  DECLARE_CLASS(FacebookHasLogin, engine::RepeatableAction);
  engine::BoolParam loggedIn;
  EventParam trueEvent, falseEvent;
  StringParam fbToken, fbUserId;

 private:
  void Run() override {
    loggedIn.Set(WriteAccessToken(fbToken, fbUserId));
    // With everyFrame set, only the parameters are kept up to date; an event here would otherwise
    // be raised on each repeat.
    if (!everyFrame) Raise(loggedIn.Get() ? trueEvent : falseEvent);
  }
};
DEFINE_CLASS(FacebookHasLogin, "Nimbra.FacebookSDK.Actions.FacebookHasLogin", FIELD(loggedIn), FIELD(trueEvent),
             FIELD(falseEvent), FIELD(fbToken), FIELD(fbUserId));

class FacebookLogin final : public InstantAction {
  DECLARE_CLASS(FacebookLogin, InstantAction);
  EventParam onSuccess, onFailed;
  engine::StringListParam permissions;
  StringParam fbToken, fbUserId, errorCode;

 private:
  void Run() override { Use<SocialNetwork>().LogIn(permissions.Get(), {this, &FacebookLogin::OnAnswer}); }
  // The token decides the outcome, not the error text. A login that ends without a token raises
  // onFailed even if the error is empty, and errorCode is then empty too.
  void OnAnswer(const std::string& error) {
    if (WriteAccessToken(fbToken, fbUserId)) return Raise(onSuccess);
    errorCode.Set(error);
    Raise(onFailed);
  }
};
DEFINE_CLASS(FacebookLogin, "Nimbra.FacebookSDK.Actions.FacebookLogin", FIELD(onSuccess), FIELD(onFailed),
             FIELD(permissions), FIELD(fbToken), FIELD(fbUserId), FIELD(errorCode));

class FacebookRequestUsername final : public InstantAction {
  DECLARE_CLASS(FacebookRequestUsername, InstantAction);
  EventParam onSuccess, onError;
  StringParam username, errorCode;

 private:
  void Run() override {
    FacebookSDK::Utilities::GetProfileNameAsync(Report(username, onSuccess), Report(errorCode, onError));
  }
  // Builds the callback for either outcome, since name and error both arrive as one text. The
  // parameter and event are captured by copy, because the answer comes after Run has returned and
  // the references passed in here may no longer hold.
  Callback<std::string> Report(const StringParam& output, const EventParam& event) {
    return {this, [this, output, event](const std::string& text) {
              output.Set(text);
              Raise(event);
            }};
  }
};
DEFINE_CLASS(FacebookRequestUsername, "Nimbra.FacebookSDK.Actions.FacebookRequestUsername", FIELD(onSuccess),
             FIELD(onError), FIELD(username), FIELD(errorCode));

// Having a user is not enough for trueEvent: the id token must also be refreshed successfully.
// Without a user, falseEvent is raised at once and no refresh is requested.
class GoogleHasLogin final : public InstantAction {
  DECLARE_CLASS(GoogleHasLogin, InstantAction);
  EventParam trueEvent, falseEvent;
  StringParam googleToken, googleUserId;

 private:
  void Run() override {
    if (!Use<Authentication>().CurrentUserId()) return Raise(falseEvent);
    Use<Authentication>().RefreshIdToken(OnMainThread<AuthAnswer>(this, &GoogleHasLogin::OnToken));
  }
  void OnToken(const AuthAnswer& token) {
    // The user is looked up again because the refresh takes time and the one seen in Run may be
    // gone. Both parameters are written only after this check, so falseEvent leaves them
    // unchanged.
    const std::optional<std::string> userId = Use<Authentication>().CurrentUserId();
    if (token.outcome != Outcome::Done || !userId) return Raise(falseEvent);
    googleUserId.Set(*userId);
    googleToken.Set(token.text);
    Raise(trueEvent);
  }
};
DEFINE_CLASS(GoogleHasLogin, "Nimbra.FacebookSDK.Actions.GoogleHasLogin", FIELD(trueEvent), FIELD(falseEvent),
             FIELD(googleToken), FIELD(googleUserId));

// Runs as a chain: ChooseAccount, OnAccount, SignIn, OnUser, RefreshIdToken, OnToken. A step
// starts the next one only if its answer is Done; otherwise Fail ends the chain. Each answer
// passes through OnMainThread before it reaches the action. The id and token are written together
// at the very end, so a failed login leaves both as they were.
class GoogleLogin final : public InstantAction {
  DECLARE_CLASS(GoogleLogin, InstantAction);
  EventParam onSuccess, onFailed;
  StringParam googleToken, googleUserId, errorCode;

 private:
  void Run() override {
    Use<Authentication>().ChooseAccount(Use<platform::Settings>().webClientId,
                                        OnMainThread<AuthAnswer>(this, &GoogleLogin::OnAccount));
  }
  void OnAccount(const AuthAnswer& account) {
    if (account.outcome != Outcome::Done) return Fail(SignInError(account));
    Use<Authentication>().SignIn(account.text, OnMainThread<AuthAnswer>(this, &GoogleLogin::OnUser));
  }
  void OnUser(const AuthAnswer& user) {
    if (user.outcome != Outcome::Done) return Fail(SignInError(user));
    // This case has no text of its own, so onFailed comes with an empty errorCode. Content should
    // go by the event and not by whether errorCode is filled.
    if (!Use<Authentication>().CurrentUserId()) return Fail("");
    // The user id is captured from this answer because the next one carries the token in its text.
    Use<Authentication>().RefreshIdToken(OnMainThread<AuthAnswer>(
        this, [this, userId = user.text](const AuthAnswer& token) { OnToken(userId, token); }));
  }
  void OnToken(const std::string& userId, const AuthAnswer& token) {
    if (token.outcome == Outcome::Cancelled) return Fail("TokenAsync was canceled.");
    if (token.outcome == Outcome::Failed) return Fail("TokenAsync encountered an error: " + token.text);
    if (token.text.empty()) return Fail("");
    googleUserId.Set(userId);
    googleToken.Set(token.text);
    Raise(onSuccess);
  }
  // The common end of the failing paths. It overwrites errorCode each time, so no text from an
  // earlier attempt remains.
  void Fail(const std::string& text) {
    errorCode.Set(text);
    Raise(onFailed);
  }

  // A cancelled answer gets a fixed text, which content can tell from the service's own error
  // texts.
  static std::string SignInError(const AuthAnswer& answer) {
    return answer.outcome == Outcome::Cancelled ? "Google Sign In Cancelled" : answer.text;
  }
};
DEFINE_CLASS(GoogleLogin, "Nimbra.GoogleAuth.Actions.GoogleLogin", FIELD(onSuccess), FIELD(onFailed),
             FIELD(googleToken), FIELD(googleUserId), FIELD(errorCode));

constexpr const char* UNSUPPORTED = "Unsupported platform.";

// Has no event fields, so content gets no outcome from it and cannot wait for one.
class AppleSignInInit final : public InstantAction {
  DECLARE_CLASS(AppleSignInInit, InstantAction);

 private:
  void Run() override {}
};
DEFINE_CLASS(AppleSignInInit, "Nimbra.AppleAuth.Actions.AppleSignInInit");

// Reports failure on each run. Run is final, so a derived login cannot behave differently.
class AppleLogin : public InstantAction {
  DECLARE_CLASS(AppleLogin, InstantAction);
  EventParam onSuccess, onFailed;
  StringParam appleUserId, appleLoginToken, errorCode;

 private:
  void Run() final {
    errorCode.Set(UNSUPPORTED);
    Raise(onFailed);
  }
};
DEFINE_CLASS(AppleLogin, "Nimbra.AppleAuth.Actions.AppleLogin", FIELD(onSuccess), FIELD(onFailed), FIELD(appleUserId),
             FIELD(appleLoginToken), FIELD(errorCode));

// Takes its fields and Run from AppleLogin; only the registered name differs.
class AppleQuickLogin final : public AppleLogin {
  DECLARE_CLASS(AppleQuickLogin, AppleLogin);
};
DEFINE_CLASS(AppleQuickLogin, "Nimbra.AppleAuth.Actions.AppleQuickLogin");

// Answers with errorEvent, not with notFoundEvent or revokedEvent, so content can tell an
// unsupported platform from a missing or withdrawn credential.
class AppleGetCredential final : public InstantAction {
  DECLARE_CLASS(AppleGetCredential, InstantAction);
  StringParam appleUserId, errorCode;
  EventParam authorizedEvent, revokedEvent, notFoundEvent, errorEvent;

 private:
  void Run() override {
    errorCode.Set(UNSUPPORTED);
    Raise(errorEvent);
  }
};
DEFINE_CLASS(AppleGetCredential, "Nimbra.AppleAuth.Actions.AppleGetCredential", FIELD(appleUserId),
             FIELD(authorizedEvent), FIELD(revokedEvent), FIELD(notFoundEvent), FIELD(errorEvent), FIELD(errorCode));

}  // namespace

// A new action class has to be listed here as well as defined above, or it is not added to the
// registry.
void RegisterSignIn(engine::Registries& registries) {
  registries.actions.Add<FacebookInit, FacebookHasLogin, FacebookLogin, FacebookRequestUsername, GoogleHasLogin,
                         GoogleLogin, AppleSignInInit, AppleLogin, AppleQuickLogin, AppleGetCredential>();
}

}  // namespace tilehaven::services
