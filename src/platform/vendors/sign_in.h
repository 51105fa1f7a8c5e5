// The outside accounts that a player can sign in with. Each service is found with `Use<>()` and called on the main
// thread. Tokens are secrets: never log them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"

namespace tilehaven::platform {

struct AccessToken {
  std::string text;
  std::string userId;
};

struct SocialAnswer {
  // Empty when the request succeeded.
  std::string error;
  // JSON, or an encoded picture.
  std::string body;
};

// It answers on the main thread, in a later frame.
class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;

  // `onDone` also comes when it could not start. `onCovered` tells when its own interface hides the game, and no
  // longer.
  virtual void Initialize(Callback<> onDone, Callback<bool> onCovered) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void LogAppActivation() = 0;
  virtual void FetchDeferredAppLink() = 0;
  virtual void EnableAdvertiserTracking() = 0;

  // The answer is an error text, which may be empty after a failure too: ask `CurrentToken`.
  virtual void LogIn(const std::vector<std::string>& readPermissions, Callback<std::string> onAnswer) = 0;
  virtual std::optional<AccessToken> CurrentToken() const = 0;
  bool IsLoggedIn() const { return CurrentToken().has_value(); }
  // Asks the network's graph API.
  virtual void Get(const std::string& query, Callback<SocialAnswer> onAnswer) = 0;
};

struct AuthAnswer {
  enum class Outcome { Done, Cancelled, Failed };

  Outcome outcome = Outcome::Failed;
  // What was asked for, or the error's full text.
  std::string text;
};

// An account chooser and the authentication service behind it. It answers on any thread.
class Authentication {
 public:
  virtual ~Authentication() = default;

  // Lets the player pick an account, and answers with its ID token for the client.
  virtual void ChooseAccount(const std::string& webClientId, Callback<AuthAnswer> onAnswer) = 0;
  // Answers with the user's id.
  virtual void SignIn(const std::string& accountIdToken, Callback<AuthAnswer> onAnswer) = 0;
  virtual std::optional<std::string> CurrentUserId() const = 0;
  // Answers with a fresh ID token of the current user.
  virtual void RefreshIdToken(Callback<AuthAnswer> onAnswer) = 0;
};

}  // namespace tilehaven::platform
