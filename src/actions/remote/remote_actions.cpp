/*
 * Holds three actions that send the player's log lines to the cloud log, post feedback to a web
 * form, and let listed players into the debug console. Logging goes through CloudLogClient and
 * blocks, with a few attempts for each line; its sequence token is kept in the preferences between
 * runs. Feedback is sent without waiting, and its outcome is only logged. The endpoints and the
 * list of players come from the settings.
 */
#include <algorithm>

#include "actions/remote/cloud_log_client.h"
#include "actions/remote/register.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "engine/registries.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/net/http_client.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "services/instant_action.h"

namespace tilehaven::actions {
namespace {

using engine::StringParam;
using services::InstantAction;

// Needs a current game client with a player, as neither pointer is tested.
std::string PlayerId() { return core::GameClient::Current()->Player()->Id(); }

// Sends lines to the player's stream of the cloud log, and blocks meanwhile. The graph never hears of a failure.
class LogCloudWatch final : public InstantAction {
  DECLARE_CLASS(LogCloudWatch, InstantAction);
  StringParam logGroup;
  engine::StringListParam messageList;

 private:
  static constexpr int ATTEMPTS = 3;
  // One key serves all log groups, so the stored token may belong to another stream. A rejection
  // as WrongToken then replaces it.
  static constexpr std::string_view TOKEN_KEY = "CloudWatchSequence";
  // Stored in place of a token to say that the next put must go without one. An empty text means
  // something else, see StoredToken.
  static constexpr std::string_view NO_TOKEN = "null";

  void Run() override {
    // The player's id is the name of the stream, so each player has one stream in a group.
    const CloudLogClient client(logGroup.Get(), PlayerId());
    for (const std::string& message : messageList.Get()) {
      if (message.empty()) continue;
      // For a player without a stream, the first attempt creates it and stores "null", and the
      // second sends the line without a token. A line still rejected after the third attempt is
      // given up, and the next line starts with three attempts of its own.
      for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        if (Attempt(client, message)) break;
      }
    }
  }

  // False when the rejection was one that another attempt can get past.
  static bool Attempt(const CloudLogClient& client, const std::string& message) {
    using enum CloudLogClient::Outcome;
    const CloudLogClient::Result result = client.PutLogEvent(Use<platform::Clock>().Now(), message, StoredToken());
    switch (result.outcome) {
      case Answered:
        // An answer with another status is only reported. It still counts as delivered, so the
        // line is not sent again.
        if (result.status != 200) log::Warning("Unable to send log to cloudWatch: status {0}", result.status);
        StoreToken(result.token.value_or(""));
        break;
      case NoSuchStream:
        log::Info("Log Stream for user has been created");
        // A failure to create the stream is logged but does not end the attempts.
        if (const auto created = client.CreateLogStream(); created.outcome != Answered) LogFailure(created);
        StoreToken(NO_TOKEN);
        return false;
      case WrongToken:
        log::Info("Invalid token");
        // A rejection that names no expected token leads to an attempt without one.
        StoreToken(result.token ? *result.token : NO_TOKEN);
        return false;
      // The service already has this line, so another attempt is pointless. The stored token is
      // left as it was.
      case AlreadyAccepted:
        log::Info("Data already accepted");
        break;
      // The same line would be refused again, so there is no retry. The service's own explanation
      // is preferred to the bare name of the rejection.
      case InvalidParameter:
        log::Info(result.message.empty() ? result.failure : result.message);
        break;
      // Not retried either, so with a dead connection each line costs one timeout and not three.
      case Failed:
        LogFailure(result);
        break;
    }
    return true;
  }

  // "null" gives no token, an empty or missing entry gives "-", and anything else is the token
  // itself.
  static std::optional<std::string> StoredToken() {
    const std::string stored = Use<platform::Preferences>().GetString(TOKEN_KEY);
    if (stored == NO_TOKEN) return std::nullopt;
    // The service's rejection of it tells the right one.
    return stored.empty() ? "-" : stored;
  }

  static void StoreToken(std::string_view token) { Use<platform::Preferences>().SetString(TOKEN_KEY, token); }

  static void LogFailure(const CloudLogClient::Result& result) {
    log::Warning("Unable to send log to cloudWatch: {0}", result.failure);
  }
};
DEFINE_CLASS(LogCloudWatch, "Nimbra.Tilehaven.Actions.LogCloudWatch", FIELD(logGroup), FIELD(messageList));

// Posts the player's feedback to the web form.
class SendToGoogle final : public InstantAction {
  DECLARE_CLASS(SendToGoogle, InstantAction);
  StringParam acctId, feedback;
  engine::BoolParam likeGame;
  engine::IntParam rating;

 private:
  void Run() override {
    const std::string& endpoint = Use<platform::Settings>().feedbackFormUrl;
    // Without an endpoint nothing is sent, and the graph is not told.
    if (endpoint.empty()) return log::Info("The feedback form is not set up");

    const platform::DeviceInfo& device = Use<platform::Device>().Info();
    // The keys must match the fields of the form. The rating counts only together with a like: a
    // rating of 4 without one is sent as "No" and 0.
    const platform::HttpFields form = {
        {"entry.771684482", acctId.Get()},
        {"entry.1418587085", likeGame.Get() ? "Yes" : "No"},
        {"entry.1694792136", ToText(likeGame.Get() ? rating.Get() : 0)},
        {"entry.1844159493", feedback.Get()},
        {"entry.435447560", device.appVersion},
        {"entry.749555477", device.platformName},
    };
    // The handler captures nothing and is sent with NO_OWNER, so it does not depend on this action
    // still being there when the response comes.
    const auto onPosted = [](const platform::HttpResponse& response) {
      log::Info(response.Succeeded() ? "sent feedback successfully" : response.error);
    };
    Use<platform::HttpClient>().Send(platform::HttpRequest::Form(endpoint, form), {NO_OWNER, onPosted});
  }
};
DEFINE_CLASS(SendToGoogle, "Nimbra.Tilehaven.Actions.SendToGoogle", FIELD(acctId), FIELD(likeGame), FIELD(feedback),
             FIELD(rating));

class CheckAllowDebugConsole final : public InstantAction {
  DECLARE_CLASS(CheckAllowDebugConsole, InstantAction);
  engine::EventParam allowed;

 private:
  void Run() override {
    // A player who is not listed raises no event at all, so the graph must not wait for a refusal.
    // With an empty list nobody is let in.
    if (std::ranges::count(Use<platform::Settings>().debugConsolePlayers, PlayerId()) > 0) Raise(allowed);
  }
};
DEFINE_CLASS(CheckAllowDebugConsole, "Nimbra.Tilehaven.Actions.CheckAllowDebugConsole", FIELD(allowed));

}  // namespace

// Adds the three actions above to the registries.
void RegisterRemoteActions(engine::Registries& registries) {
  registries.actions.Add<LogCloudWatch, SendToGoogle, CheckAllowDebugConsole>();
}

}  // namespace tilehaven::actions
