/*
 * Puts the choice between reviving and resigning on screen and carries the answer to the game
 * server. A click looks up the id of the matching prompt on the player's match record, hands it to
 * the option's callback and switches both buttons off. RequestMatchActionRevive then sends an id;
 * its reply hides the current prompt or switches the buttons on again for another try. Meanwhile
 * OnFixedStep counts down the seat's time and hides the prompt when it is up.
 */
#include "match_screens/bloodbath/revive_prompt_screen.h"

#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "core/session/network_controller.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/layout/layout.h"
#include "match/driver/game_network.h"
#include "match_screens/results/seat_figures.h"
#include "model/codec/response_message.h"
#include "model/config/lobby.h"
#include "model/time/instant.h"
#include "platform/main_thread.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "services/sound/sound_manager.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::match_screens {

using match::GameNetwork;
using services::SoundManager;

namespace {

using RevivePrompt = BloodBathRevivePromptScreenController;

class OpenBloodBathRevivePromptScreen final : public ui::OpenScreen<RevivePrompt> {
  DECLARE_CLASS(OpenBloodBathRevivePromptScreen, OpenScreen);

  StringParam promptID;
  EventParam onMatchActionButton;

 private:
  // The chosen id goes out through promptID together with the event, so the graph can pass it on
  // to RequestMatchActionRevive.
  Option BuildOption() override { return {.onMatchActionButton = Raises(onMatchActionButton, promptID)}; }
};

class RequestMatchActionRevive final : public services::InstantAction {
  DECLARE_CLASS(RequestMatchActionRevive, InstantAction);

  engine::StringParam promptID, errorCode;
  engine::EventParam onRequestMatchActionSuccess, onRequestMatchActionError;

 private:
  using Reply = Shared<model::ResponseMessage>;

  // Both callbacks are wrapped for the main thread, since they change the screen's buttons and
  // raise graph events.
  void Run() override {
    GameNetwork::Instance()->RequestMatchActionRevive(promptID.Get(),
                                                      platform::OnMainThread<Reply>(this, &Self::OnReply),
                                                      platform::OnMainThread<std::string>(this, &Self::OnFailure));
  }

  void OnReply(const Reply& reply) {
    // The driver never shows the same prompt twice, so a refusal must leave it up.
    if (!reply->IsResponseSuccess()) return OnFailure(ToText(reply->responseStatus));
    // The prompt may have closed by the time the reply arrives; the success event is raised all
    // the same.
    if (const Handle<RevivePrompt> prompt = RevivePrompt::Current()) {
      prompt->Hide();
      // Choose left the buttons off, and Fill never switches them on, so a prompt shown again
      // would otherwise stay dead.
      prompt->EnableButtons(true);
    }
    Raise(onRequestMatchActionSuccess);
  }

  void OnFailure(const std::string& status) {
    if (const Handle<RevivePrompt> prompt = RevivePrompt::Current()) prompt->EnableButtons(true);
    // The code is set before the event is raised, so that a handler of the event reads this
    // failure and not the last one.
    errorCode.Set(status);
    Raise(onRequestMatchActionError);
  }
};

DEFINE_CLASS(OpenBloodBathRevivePromptScreen, "Nimbra.Tilehaven.UI.OpenBloodBathRevivePromptScreen", FIELD(promptID),
             FIELD(onMatchActionButton));
DEFINE_CLASS(RequestMatchActionRevive, "Nimbra.Tilehaven.UI.RequestMatchActionRevive", FIELD(promptID),
             FIELD(onRequestMatchActionSuccess), FIELD(onRequestMatchActionError), FIELD(errorCode));

}  // namespace

DEFINE_CLASS(BloodBathRevivePromptScreenController, "Nimbra.Tilehaven.UI.BloodBathRevivePromptScreenController",
             FIELD(remainingTimeToPlayCountdownSFX));

void BloodBathRevivePromptScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenBloodBathRevivePromptScreen, RequestMatchActionRevive>(registries);
  // The class is declared here; each instance reports itself from its constructor and destructor.
  match::DeclareFindable(Class());
}

// A refused request switches the buttons on again through here, which must not open Revive to a
// player who can't pay.
void BloodBathRevivePromptScreenController::EnableButtons(bool isEnable) {
  Child("[Surrender Btn]").SetInteractable(isEnable);
  Child("[Revive Btn]").SetInteractable(isEnable && playerHasSufficientGems);
}

// Searches every group of prompts and returns the first with this action. Without a match player
// or such a prompt there is no id, and Choose then does nothing.
std::optional<std::string> BloodBathRevivePromptScreenController::GetPromptActionID(std::string_view action) const {
  if (!matchPlayer) return std::nullopt;
  for (const auto& [name, prompts] : matchPlayer->matchPlayerActionPrompts) {
    for (const Shared<model::MatchActionPrompt>& prompt : prompts) {
      if (prompt->promptAction == action) return prompt->promptID;
    }
  }
  return std::nullopt;
}

void BloodBathRevivePromptScreenController::Reinitialize(const Option& value) {
  Initialize(value);
  // A hidden prompt is shown again unless a revive is already under way.
  if (!IsLive() && !GameNetwork::Instance()->isReviving) Show();
}

void BloodBathRevivePromptScreenController::Fill() {
  matchPlayer = GameNetwork::GetMatchPlayerMe();
  const model::Lobby& lobby = *GameNetwork::Instance()->lobby;

  const int refill = lobby.lobbyBloodBathReviveBloodMeter;
  // At least 1, so that a lobby with no maximum doesn't divide by zero. A refill of 50 out of 200
  // sets the slider to 0.25.
  const auto full = static_cast<float>(std::max(lobby.lobbyBloodBathMaxBloodMeter, 1));
  Child("[Blood Meter Slider]").Get<engine::Slider>()->SetValue(static_cast<float>(refill) / full);
  Child("[Blood Meter Refill Label]").SetText(Format("+{0}", refill));
  ShowPenalty(lobby);

  Child("[Price]").SetText(FormatNumber(lobby.lobbyBloodBathReviveGemCost, "N0"));
  // Kept for EnableButtons, which runs again after each reply.
  playerHasSufficientGems = core::Hub::Current()->Player()->Gems() >= lobby.lobbyBloodBathReviveGemCost;
  if (!playerHasSufficientGems) Child("[Revive Btn]").SetInteractable(false);
}

void BloodBathRevivePromptScreenController::ShowPenalty(const model::Lobby& lobby) {
  const double tax = lobby.lobbyBloodBathResignedTax;
  // A refused snapshot may have taken the match away while the screen was loading.
  const int64_t winnings = matchPlayer ? ScoreOf(*matchPlayer)->matchPlayerTotalWinnings : 0;
  // Only a gain is taxed: winnings of 1999 at a tax of 0.25 give 499.75, shown as 499. A loss of
  // 500 is shown untaxed as -500, and the label below, which names the rate, is hidden.
  const int64_t penalty = winnings <= 0 ? winnings : TruncateToInt64(static_cast<double>(winnings) * tax);
  engine::RebuildLayout(*Child("[Penalized Winnings Label]").SetText(FormatNumber(penalty, "N0"))->Parent());
  Child("[Penalty Label]")
      .SetActive(penalty > 0)
      .SetText(services::Localizable::Localize("bloodbath.revive.prompt.resign.penalty.label",
                                               {{"tax", FormatNumber(tax * 100, "N0")}}));
}

void BloodBathRevivePromptScreenController::Bind() {
  Child("[Surrender Btn]").OnClick(this, [this] { Choose("RESIGN"); });
  Child("[Revive Btn]").OnClick(this, [this] { Choose("REVIVE"); });
}

// The id is looked up at the click, not when the screen is filled, so it comes from the prompts
// the record holds at that moment.
void BloodBathRevivePromptScreenController::Choose(std::string_view action) {
  const std::optional<std::string> promptID = GetPromptActionID(action);
  if (!promptID) return;
  option.onMatchActionButton(*promptID);
  // Off until the reply, so that a second click can't answer the same prompt again.
  EnableButtons(false);
}

void BloodBathRevivePromptScreenController::OnFixedStep() {
  // The time-out is by the server's clock. By a device's that runs ahead, the player would never be asked; and a socket
  // that is being rebuilt knows no other until its login, so the countdown waits for it.
  const Handle<core::NetworkController> session = core::NetworkController::Instance();
  if (!Started() || !session || !session->IsConnectedAndAuthorized()) return;
  const DateTime now = session->GetServerTime();
  const std::optional<DateTime> timeout = matchPlayer ? matchPlayer->matchPlayerTimeoutDate : std::nullopt;
  // Going past this line means that there is a time-out and that it lies ahead; the dereference
  // below rests on that.
  if (!model::IsBefore(now, timeout)) return Hide();

  const double remaining = static_cast<double>(model::MillisBetween(now, *timeout)) / 1000;
  // The flag is exchanged only once the time is under the threshold, so the sound is posted at the
  // first such step and not at each one. With the default of 5, that is the first step with less
  // than five seconds left.
  if (remaining < remainingTimeToPlayCountdownSFX && !std::exchange(countdownSFXPlaying, true)) {
    SoundManager::PostEvent("BloodbathTimer");
  }
  Child("[Timer]").SetText(FormatNumber(remaining, "N0"));
}

// Posted whether or not the countdown sound had started.
void BloodBathRevivePromptScreenController::OnScreenDisappearing() { SoundManager::PostEvent("StopBloodbathTimer"); }

}  // namespace tilehaven::match_screens
