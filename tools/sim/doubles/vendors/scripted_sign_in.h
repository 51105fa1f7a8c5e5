// Sign-in services that answer as their public fields say. Until a test gives them an account, every sign-in fails.
#pragma once

#include <map>

#include "platform/main_thread.h"
#include "platform/vendors/sign_in.h"
#include "sim/doubles/vendors/from_worker.h"

namespace tilehaven::sim {

class ScriptedSocialNetwork final : public platform::SocialNetwork {
 public:
  // How it answers.
  bool canStart = true;
  bool initialized = false;
  // Who is signed in now, and who will be after the next `LogIn`.
  std::optional<platform::AccessToken> token, tokenAfterLogIn;
  std::string logInError;
  // By query. Any other is an error.
  std::map<std::string, platform::SocialAnswer> answers;
  Callback<bool> onCovered;

  // What it was asked.
  int activations = 0;
  int appLinkRequests = 0;
  bool advertiserTracking = false;
  std::vector<std::string> permissions;
  std::vector<std::string> queries;

  void Initialize(Callback<> onDone, Callback<bool> coveredCallback) override {
    initialized = canStart;
    onCovered = std::move(coveredCallback);
    platform::Post(onDone);
  }
  bool IsInitialized() const override { return initialized; }
  void LogAppActivation() override { ++activations; }
  void FetchDeferredAppLink() override { ++appLinkRequests; }
  void EnableAdvertiserTracking() override { advertiserTracking = true; }
  void LogIn(const std::vector<std::string>& readPermissions, Callback<std::string> onAnswer) override {
    permissions = readPermissions;
    token = tokenAfterLogIn;
    platform::Post(onAnswer, logInError);
  }
  std::optional<platform::AccessToken> CurrentToken() const override { return token; }
  void Get(const std::string& query, Callback<platform::SocialAnswer> onAnswer) override {
    queries.push_back(query);
    platform::Post(onAnswer, answers.contains(query) ? answers.at(query) : platform::SocialAnswer{"Unknown query", ""});
  }
};

class ScriptedAuthentication final : public platform::Authentication {
 public:
  using Outcome = platform::AuthAnswer::Outcome;

  // How it answers. A sign-in that is done makes its text the current user.
  platform::AuthAnswer account{Outcome::Cancelled, ""};
  platform::AuthAnswer signIn{Outcome::Failed, "Unknown account"};
  platform::AuthAnswer idToken{Outcome::Failed, "No token"};
  std::optional<std::string> userId;

  // What it was asked.
  std::string clientId;
  std::string credential;

  void ChooseAccount(const std::string& webClientId, Callback<platform::AuthAnswer> onAnswer) override {
    clientId = webClientId;
    FromWorker(onAnswer, account);
  }
  void SignIn(const std::string& accountIdToken, Callback<platform::AuthAnswer> onAnswer) override {
    credential = accountIdToken;
    if (signIn.outcome == Outcome::Done) userId = signIn.text;
    FromWorker(onAnswer, signIn);
  }
  std::optional<std::string> CurrentUserId() const override { return userId; }
  void RefreshIdToken(Callback<platform::AuthAnswer> onAnswer) override { FromWorker(onAnswer, idToken); }
};

}  // namespace tilehaven::sim
