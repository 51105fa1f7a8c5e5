/*
 * Puts an event's dates and the player's rank on a lobby banner. SetEvent hands both dates to a
 * CountdownHandler on the banner's own node, and that handler's state is what IsCountingDown
 * reports. The rank takes a separate path: RequestPlayerRanking asks the event mode for it, and
 * the reply ends in UpdatePlayerRanking.
 */
#include "screens/shell/lobby/event_timer.h"

#include "base/fields.h"
#include "core/events/countdown_handler.h"
#include "core/events/event_mode_controller.h"
#include "core/hub/hub.h"
#include "model/config/config_event.h"
#include "model/messages/leaderboard_messages.h"
#include "model/player/leaderboard.h"
#include "services/localization/localizable.h"

namespace tilehaven::screens {

DEFINE_CLASS(LobbySagaEventTimerViewController, "Nimbra.Tilehaven.UI.LobbySagaEventTimerViewController");

void LobbySagaEventTimerViewController::OnCreate() {
  Base::OnCreate();
  // SetEvent and IsCountingDown use this handle unchecked, so neither may be called before
  // creation.
  countdownHandler = Owner().GetOrAdd<core::CountdownHandler>();
}

bool LobbySagaEventTimerViewController::IsCountingDown() const { return countdownHandler->IsCountingDown(); }

bool LobbySagaEventTimerViewController::SetEvent(const model::Event& event, bool forceUpdate,
                                                 const Callback<>& onEventEndedCallback) {
  if (IsCountingDown() && !forceUpdate) return false;
  const auto range = event.GetNextEventDateRange(core::Hub::Current()->GetServerTime());
  // Both dates are needed. A refusal here leaves a countdown that is already running as it was,
  // even when the update is forced.
  if (!range || !range->open || !range->close) return false;
  countdownHandler->InitializeCountdowns(
      Child("[Timer]"),
      {{*range->open, Announces("mainmenu.startingin", "Starting in"), {}},
       {*range->close, Announces("mainmenu.closingin", "Ending in"), onEventEndedCallback}},
      {});
  return IsCountingDown();
}

Callback<> LobbySagaEventTimerViewController::Announces(std::string key, std::string fallback) {
  // The key and fallback are captured by copy because the callback runs after this call has
  // returned. The text is looked up at that later time.
  return {this, [=, this] { Child("[Label]").SetText(services::Localizable::Localize(key, {}, fallback)); }};
}

void LobbySagaEventTimerViewController::RequestPlayerRanking(core::EventModeController& eventMode) {
  const std::string type = eventMode.Event()->eventType;
  if (type != "PREKOM" && type != "BOSS" && type != "BOSS_BLOODBATH") return;
  std::vector seasons{eventMode.CurrentEventSeason()};
  // PREKOM asks for two seasons, the parent event's first and then its own; the BOSS types ask for
  // their own alone.
  if (type == "PREKOM") seasons.insert(seasons.begin(), eventMode.ParentEventMode()->CurrentEventSeason());

  const auto onReply = [this](const Shared<model::response::ResponseLeaderboard>& reply) {
    UpdatePlayerRanking(reply->responseLeaderboardPlayer);
  };
  eventMode.RequestLeaderboardData(ParseEnum<model::LeaderboardType>("LEADERBOARD_" + type), /*topCount=*/0,
                                   /*nearbyCount=*/0, /*forceUpdate=*/false, /*scoreRequest=*/true,
                                   /*rankRequest=*/true, /*nextRankScoreRequest=*/false, seasons, {this, onReply});
}

void LobbySagaEventTimerViewController::UpdatePlayerRanking(const Shared<model::LeaderboardPlayer>& player) {
  // A missing entry and a rank of 0 or less both show as a dash.
  Child("[Rank]").SetText(player && player->leaderboardRank > 0 ? ToText(player->leaderboardRank) : "-");
}

}  // namespace tilehaven::screens
