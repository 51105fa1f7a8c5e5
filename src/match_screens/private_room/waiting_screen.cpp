/*
 * Runs the room's waiting screen, from taking a seat to the start of a round. FillRoom finds the
 * table and writes the room's settings, then UpdateTablePlayers redraws seats and buttons; a join
 * event or a reconnect to the same room redraws them again. Clicks send requests through Rooms(),
 * and the seats are drawn from the table, not from the click. A Ready press lives in heldReady,
 * buttonDelayDuration and readyPress, which OnFrame works off. The sit, bot, ready and copy
 * handlers use table unchecked, so they rely on a FillRoom that found one.
 */
#include "match_screens/private_room/waiting_screen.h"

#include <cmath>
#include <limits>
#include "base/format.h"

#include "base/log.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "core/session/network_controller.h"
#include "engine/scene/time.h"
#include "match/driver/waiting_screens_port.h"
#include "match_screens/private_room/room_standing.h"
#include "model/config/lobby.h"
#include "model/match/match.h"
#include "model/match/table.h"
#include "model/messages/login_messages.h"
#include "model/player/player.h"
#include "services/device/clipboard.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/notification_screen.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::match_screens {

using services::Localizable;

namespace {

// As long as the room's scene tries to join the room.
constexpr float READY_HOLD_SECONDS = 15;

// No session object counts as not logged in, so callers need no null check of their own.
bool SessionLoggedIn() {
  const Handle<core::NetworkController> session = core::NetworkController::Instance();
  return session && session->IsConnectedAndAuthorized();
}

class OpenPrivateRoomWaitingScreen final : public ui::OpenScreen<PrivateRoomWaitingScreenController> {
  DECLARE_CLASS(OpenPrivateRoomWaitingScreen, OpenScreen);

  EventParam onClose, onAllPlayersReady, onRemoveBotFromLobby, onInfoButtonClicked, onAbandonClicked,
      onCreatorAbandonClicked, onResultClicked, onCacheRequestCheck;
  StringParam roomCode;

 private:
  // The initializers must keep the order in which the option declares its fields, as designated
  // initializers require.
  Option BuildOption() override {
    return {.roomCode = roomCode.Get(),
            .onClose = Raises(onClose),
            .onAllPlayersReady = Raises(onAllPlayersReady),
            .onRemoveBotFromLobby = Raises(onRemoveBotFromLobby),
            .onInfoButtonClicked = Raises(onInfoButtonClicked),
            .onAbandonClicked = Raises(onAbandonClicked),
            .onCreatorAbandonClicked = Raises(onCreatorAbandonClicked),
            .onResultClicked = Raises(onResultClicked),
            .onCacheRequestCheck = Raises(onCacheRequestCheck)};
  }

  // The room covers the transition that led to it.
  void OnOpened() override { match::CloseTransitionScreen(); }
};

DEFINE_CLASS(OpenPrivateRoomWaitingScreen, "Nimbra.Tilehaven.UI.OpenPrivateRoomWaitingScreen", FIELD(onClose),
             FIELD(onAllPlayersReady), FIELD(onRemoveBotFromLobby), FIELD(onInfoButtonClicked), FIELD(onAbandonClicked),
             FIELD(onCreatorAbandonClicked), FIELD(onResultClicked), FIELD(onCacheRequestCheck), FIELD(roomCode));

// A seat may be empty or hold a table player without a player record; both count as not a bot.
bool IsBot(const Shared<model::TablePlayer>& seated) { return seated && seated->player && seated->player->playerBot; }

// Puts the plain text back over whatever countdown OnFrame last wrote into the same label.
void WritePreparing(const ui::ViewController& seat) {
  seat.Child("[Preparing Label]").SetText(Localizable::Localize("privateroom.waiting.preparing.label"));
}

}  // namespace

DEFINE_CLASS(PrivateRoomWaitingPlayerViewController, "Nimbra.Tilehaven.UI.PrivateRoomWaitingPlayerViewController");
DEFINE_CLASS(PrivateRoomWaitingScreenController, "Nimbra.Tilehaven.UI.PrivateRoomWaitingScreenController");

void PrivateRoomWaitingScreenController::Register(engine::Registries& registries) {
  registries.components.Add<PrivateRoomWaitingPlayerViewController>();
  ui::AddScreen<OpenPrivateRoomWaitingScreen>(registries);
}

// The seat

void PrivateRoomWaitingPlayerViewController::OnFirstRun() {
  Base::OnFirstRun();
  avatarVC = Child("[Player Rectangular Frame Avatar]").Get<views::PlayerAvatarFrameViewController>();
  // Bound once, so that a press asks once however often the seat is drawn.
  Child("[Cancel Btn]").OnClick(this, [this] { botRemoved(); });
}

// Draws one seat and may be called any number of times, also before OnFirstRun, which is why it
// looks for the avatar itself. A null player turns the seat to waiting. For a bot that is not
// ready it also starts the countdown that OnFrame then runs.
void PrivateRoomWaitingPlayerViewController::UpdatePlayer(const Shared<model::TablePlayer>& tablePlayer, bool hasMatch,
                                                          int64_t winnings, bool isCreator, bool showWinning,
                                                          Callback<> onBotRemoved) {
  if (!tablePlayer) return SetWaiting();
  if (!avatarVC) avatarVC = Child("[Player Rectangular Frame Avatar]").Get<views::PlayerAvatarFrameViewController>();
  avatarVC->SetTablePlayer(tablePlayer);
  Child("[Winnings Container]").SetActive(showWinning);
  Child("[Winnings]").SetText(FormatNumber(winnings, "N0"));
  Child("[Active Player]").SetActive(true);
  Child("[Waiting]").SetActive(false);

  // Once a match has started the seat shows as ready, whatever its own flag says.
  const bool ready = hasMatch || tablePlayer->playerReady;
  Child("[Ready]").SetActive(ready);
  Child("[Preparing]").SetActive(!ready);
  WritePreparing(*this);

  const bool bot = IsBot(tablePlayer);
  // The button's handler reads this member when it is pressed, so replacing it here is enough and
  // the click is not bound again.
  botRemoved = std::move(onBotRemoved);
  // The winnings show once a round has been played, and from then on the bots stay: the server refuses to take them
  // away, as the add-bot button is gone by then too.
  Child("[Cancel Btn]").SetActive(isCreator && bot && !showWinning);

  if (!bot) return resetPlayerStatus();
  isBot = true;
  if (ready) return StopCountdown();
  // A redraw during the countdown must not restart it, or frequent table updates would keep the
  // bot from ever reaching zero.
  if (startBotCountDown) return;
  startBotCountDown = true;
  // The delay comes in milliseconds and the countdown runs in seconds: 5000 gives 5. With a delay
  // of 0 OnFrame does nothing and the plain preparing text stays.
  durationUntilReady = static_cast<float>(botReadyDelayDuration / 1000);
}

// Also ends a bot's countdown, so that the next player on this seat does not inherit it.
void PrivateRoomWaitingPlayerViewController::SetWaiting() {
  Child("[Waiting]").SetActive(true);
  Child("[Active Player]").SetActive(false);
  WritePreparing(*this);
  isBot = false;
  StopCountdown();
}

// For a seated human: drops the bot state but leaves the seat's containers as UpdatePlayer has
// just set them.
void PrivateRoomWaitingPlayerViewController::resetPlayerStatus() {
  WritePreparing(*this);
  isBot = false;
  StopCountdown();
}

// Clears both values that OnFrame checks; -1 marks that no time is running.
void PrivateRoomWaitingPlayerViewController::StopCountdown() {
  startBotCountDown = false;
  durationUntilReady = -1;
}

// A place outside 1 to 3 switches all the badges off.
void PrivateRoomWaitingPlayerViewController::SetLastRoundResult(int place) {
  // A seat has one place at a time; the last round's may differ from the one before.
  for (int other = 1; other <= 3; ++other) {
    if (const ui::Node badge = Child(Format("[Badge {0}]", other))) badge.SetActive(other == place);
  }
}

void PrivateRoomWaitingPlayerViewController::OnFrame() {
  Base::OnFrame();
  if (!startBotCountDown || durationUntilReady <= 0) return;
  // One frame can carry the time below zero, so the label clamps it to 0. The text is rounded to
  // the nearest second: 2.4 left shows 2 and 2.6 shows 3.
  durationUntilReady -= engine::Time::Delta();
  Child("[Preparing Label]")
      .SetText(
          Localizable::Localize("privateroom.lobby.bot.ready.label",
                                {{"duration", FormatNumber(std::lround(std::max(durationUntilReady, 0.0f)), "N0")}}));
  // The flag falls at zero, so a later redraw that still finds the bot not ready begins a new
  // countdown.
  if (durationUntilReady <= 0) startBotCountDown = false;
}

// The screen

void PrivateRoomWaitingScreenController::Initialize(const Option& value) {
  option = value;
  if (Started()) FillRoom();
}

void PrivateRoomWaitingScreenController::OnFirstRun() {
  Base::OnFirstRun();
  Initialize(option);
  // Raised after the room is filled, and also when FillRoom found no table and asked the screen to
  // close.
  option.onCacheRequestCheck();
}

void PrivateRoomWaitingScreenController::OnEnable() {
  Base::OnEnable();
  // Rooms() is empty before the first login; the screen then goes without these events. OnDisable
  // drops the same three, so a disabled screen is not redrawn by them.
  if (const auto rooms = Rooms()) {
    rooms->TableUpdatedEvent.Subscribe(this, &Self::OnTableUpdated);
    rooms->PlayerJoinPrivateRoomEvent.Subscribe(this, &Self::OnPlayerJoinPrivateRoom);
    // The room that the socket login brings holds what changed while the link was down. A login that brings none,
    // as the scene's first does before its join, leaves the seats as they were: redrawn from them, the creator would
    // ask to listen again and be taken from the seat that the join is about to give. A round that began meanwhile is
    // told of only there, and is played at its table, as one that a join brings.
    rooms->OnReconnectEvent.Subscribe(this, [this](const Shared<model::response::ResponseLogin>& login) {
      const Shared<model::Table> brought = login ? model::Table::FromData(login->responseReconnectTableData) : nullptr;
      // Only a login that brings this very room counts; one for another room must not redraw these
      // seats.
      if (!brought || !table || brought->privateRoomCode != table->privateRoomCode) return;
      const Shared<model::Match> round = model::Match::FromData(login->responseReconnectMatchData);
      // A match without an end date is still being played and is treated as started, which leads
      // on to onAllPlayersReady.
      OnPlayerJoinPrivateRoom(round && !round->matchEndDate);
    });
  }
}

void PrivateRoomWaitingScreenController::OnDisable() {
  if (const auto rooms = Rooms()) {
    rooms->TableUpdatedEvent.Unsubscribe(this);
    rooms->PlayerJoinPrivateRoomEvent.Unsubscribe(this);
    rooms->OnReconnectEvent.Unsubscribe(this);
  }
  Base::OnDisable();
}

// Withdraws the listening that UpdateTablePlayers asked for, and only if the table says that it is
// in force. This happens on destruction, not in OnDisable, so a screen that is merely disabled
// goes on listening.
void PrivateRoomWaitingScreenController::OnDestroy() {
  if (table && Rooms() && IsCreator() && table->privateRoomCreatorListening) {
    Rooms()->RequestListenPrivateRoom(table->_id, false, {}, {});
  }
  Base::OnDestroy();
}

void PrivateRoomWaitingScreenController::Bind() {
  Child("[Close Btn]").OnClick(this, &Self::CloseClicked);
  Report("[Info Btn]", &Option::onInfoButtonClicked);
  Child("[Sit Btn]").OnClick(this, &Self::SitClicked);
  Child("[Add Bot Btn]").OnClick(this, &Self::AddBotClicked);
  Child("[Ready Btn]").OnClick(this, [this] { ReadyClicked(true); });
  Child("[Unready Btn]").OnClick(this, [this] { ReadyClicked(false); });
  Child("[Copy ID Btn]").OnClick(this, &Self::CopyIdClicked);
  Report("[Abandon Btn]", &Option::onCreatorAbandonClicked);
  Report("[Results Btn]", &Option::onResultClicked);
}

// Looks at the player's current room, not at the option's code, and reports the close only when
// that room's table has ended.
void PrivateRoomWaitingScreenController::OnScreenClosing() {
  const auto rooms = Rooms();
  const Shared<model::Table> current = rooms ? rooms->GetTableDetails(rooms->currentRoomID) : nullptr;
  if (current && current->tableEnded) option.onClose();
}

// Works off a Ready press in two stages: first a held press waits until it can be sent, then the
// cooldown runs and unlocks the buttons. While a press is held the method returns early, so the
// cooldown stands still.
void PrivateRoomWaitingScreenController::OnFrame() {
  Base::OnFrame();
  if (heldReady) {
    if (CanSendReady()) {
      // The cooldown starts anew at the moment of sending, so the server gets the full time to
      // answer however long the press was held.
      buttonDelayDuration = defaultCoolDownTimer;
      // The exchange empties heldReady as it sends, so the next frame does not send the press
      // again.
      Rooms()->RequestPlayerReady(table->_id, *std::exchange(heldReady, std::nullopt));
    } else if ((heldSeconds += engine::Time::Delta()) < READY_HOLD_SECONDS) {
      return;
    } else {
      // Given up as a press that was never answered, which offers the way out again.
      heldReady.reset();
      // The smallest positive value passes the check for a running cooldown and is used up by the
      // frame's time, so the expiry steps below run for this press too.
      buttonDelayDuration = std::numeric_limits<float>::min();
    }
  }
  if (buttonDelayDuration <= 0) return;
  buttonDelayDuration -= engine::Time::Delta();
  // The steps below run once, on the frame in which the cooldown crosses zero; later frames leave
  // at the check above.
  if (buttonDelayDuration > 0) return;
  SetReadyButtonsInteractable(true);
  // A ready that the server refused, or never answered, must not leave the player without a way out.
  if (std::exchange(readyPress, ReadyPress::NONE) == ReadyPress::WAITING && !IsLocalPlayerReady()) {
    readyPress = ReadyPress::REFUSED;
    OfferLeaving(true);
  }
}

bool PrivateRoomWaitingScreenController::CanSendReady() const {
  // The scene's join keeps its request cached until it is answered, and a Ready before it finds no seat.
  const Handle<core::GameClient> hub = core::GameClient::Current();
  return SessionLoggedIn() && !(hub && hub->CachedRequestJoinPrivateRoom());
}

// Asks Rooms() for the latest table instead of trusting the stored one, which may be older than
// the server's answer. Without a table or a seat the player is not ready.
bool PrivateRoomWaitingScreenController::IsLocalPlayerReady() const {
  const Shared<model::Table> latest = table ? Rooms()->GetTableDetails(table->privateRoomCode) : nullptr;
  const Shared<model::TablePlayer> mine = latest ? latest->GetTablePlayer(LocalPlayerId()) : nullptr;
  return mine && mine->playerReady;
}

// Hides or shows the close and info buttons, but only locks the results button, which stays in
// view.
void PrivateRoomWaitingScreenController::OfferLeaving(bool offered) {
  Child("[Close Btn]").SetActive(offered);
  Child("[Info Btn]").SetActive(offered);
  Child("[Results Btn]").SetInteractable(offered);
}

// Without a table the screen closes itself and nothing below runs. The table is kept for the
// handlers and for later redraws.
void PrivateRoomWaitingScreenController::FillRoom() {
  const std::string code = option.roomCode.empty() ? Rooms()->currentRoomID : option.roomCode;
  table = Rooms()->GetTableDetails(code);
  if (!table) {
    log::Warning("Table for {0} is null", code);
    return Close();
  }
  const model::Lobby& lobby = *table->tableLobby;
  // Shows the round about to be played: 2 completed of 8 reads 3/8.
  Child("[Round Label]")
      .SetText(Format("{0} {1}/{2}", Localizable::Localize("privateroom.createroom.round.label"),
                      table->tableCompletedMatches + 1, lobby.privateRoomRounds));
  Child("[Room Title]").SetText(Localizable::Localize("privateroom.waiting.room.label", {{"roomCode", code}}));
  Child("[Mode]").SetText(Localizable::Localize(lobby.lobbyBloodBath ? "privateroom.roomtype.bloodbath.label"
                                                                     : "privateroom.roomtype.standard.label"));
  Child("[Tile Swap]").SetText(ToText(lobby.lobbyBaseTileSwap));
  Child("[Base Bet]").SetText(FormatNumber(lobby.lobbyBaseBet, "N0"));
  Child("[Countdown Time]").SetText(CountdownText(GetThinkingDurationSeconds(lobby)));
  Child("[Copy ID Label]")
      .SetText(Localizable::Localize("privateroom.waiting.copy.btn.label", {{"roomCode", table->privateRoomCode}}));
  // A vote already under way when the room is filled is brought up at once, and the flag is set
  // before the callback runs.
  if (table->privateRoomAbandonInitiator != core::PrivateRoomController::NO_VOTE) {
    Rooms()->privateRoomAbandoned = true;
    option.onAbandonClicked();
  }
  UpdateTablePlayers(false);
}

// Picks the option nearest to the lobby's own countdown; on a tie the earlier one stays, because
// only a smaller difference replaces it. With options 10,000 and 20,000 and a countdown of 15,000
// it returns 10,000. CountdownText reads the result as milliseconds.
int64_t PrivateRoomWaitingScreenController::GetThinkingDurationSeconds(const model::Lobby& lobby) {
  const std::vector<int64_t>& options = lobby.privateRoomCountdownTimeOptions;
  // A lobby without options has only its own countdown to show.
  if (options.empty()) return lobby.lobbyDiscardCountdownTime;
  int64_t chosen = options.front();
  float best = std::abs(static_cast<float>(chosen) - static_cast<float>(lobby.lobbyDiscardCountdownTime));
  for (const int64_t candidate : options) {
    const float difference =
        std::abs(static_cast<float>(candidate) - static_cast<float>(lobby.lobbyDiscardCountdownTime));
    if (difference < best) {
      best = difference;
      chosen = candidate;
    }
  }
  return chosen;
}

bool PrivateRoomWaitingScreenController::IsCreator() const {
  return table && table->privateRoomCreator && table->privateRoomCreator->_id == LocalPlayerId();
}

// Redraws everything that depends on who sits where. isMatchStarted makes the taken seats show as
// ready.
void PrivateRoomWaitingScreenController::UpdateTablePlayers(bool isMatchStarted) {
  if (!table) return;
  // Takes over the newest table first, since the events may have replaced it; if none is found,
  // the one at hand is drawn.
  if (const Shared<model::Table> latest = Rooms()->GetTableDetails(table->privateRoomCode)) table = latest;
  const model::Table& room = *table;
  const std::string me = LocalPlayerId();
  const bool creator = IsCreator();
  const bool creatorSeated = room.privateRoomCreator && room.tablePlayerSeats.Contains(room.privateRoomCreator->_id);

  const Shared<model::TablePlayer> mine = room.tablePlayerSeats.Contains(me) ? room.GetTablePlayer(me) : nullptr;
  const bool seated = room.tablePlayerSeats.Contains(me);
  Child("[Sit Btn]").SetActive(!seated);
  Child("[Ready Btn]").SetActive(!mine || !mine->playerReady);
  Child("[Unready Btn]").SetActive(mine && mine->playerReady);
  // A ready given up for refused is confirmed after all.
  if (readyPress == ReadyPress::REFUSED && mine && mine->playerReady) {
    readyPress = ReadyPress::NONE;
    OfferLeaving(false);
  }

  bool hasBot = false;
  for (const auto& [seat, seatedPlayer] : room.tablePlayers) hasBot = hasBot || IsBot(seatedPlayer);
  // Bots can be added only by the creator and before the first completed round. One bot at a time
  // is the limit, and a full room locks the button as well.
  Child("[Add Bot Btn]")
      .SetActive(creator && room.tableCompletedMatches == 0)
      .SetInteractable(!hasBot && room.tablePlayerSeats.size() < 3);
  Child("[Abandon Btn]").SetActive(creator && room.tableOpen);
  Child("[Copy ID Btn]").SetActive(room.tableOpen);

  const RoomStanding standing(room);
  // The views are filled from the front with the taken seats, in the order of the table's record.
  // With only seat 2 taken, the first view shows seat 2 and the other two show waiting.
  std::vector<int32_t> seats;
  for (const auto& [seat, seatedPlayer] : room.tablePlayers) seats.push_back(seat);
  for (int i = 0; i < 3; ++i) {
    const auto view = Child(Format("[Player {0}]", i + 1)).Get<PrivateRoomWaitingPlayerViewController>();
    if (!view) continue;
    view->setBotReadyDelayDuration(room.tableLobby ? room.tableLobby->privateRoomBotReadyDelay : 0);
    const bool listed = static_cast<size_t>(i) < seats.size();
    // The real seat number, not the view's index, has to be used for the totals, or a player would
    // show another seat's winnings.
    const int32_t seat = listed ? seats[static_cast<size_t>(i)] : i;
    view->UpdatePlayer(listed ? room.tablePlayers.ValueOr(seat) : nullptr, isMatchStarted,
                       listed ? standing.Total(seat) : 0, creator, room.tableCompletedMatches > 0,
                       option.onRemoveBotFromLobby);
    // The place comes from the totals of all rounds so far, not from the last round alone. Before
    // any round has a result, no badge is touched.
    if (standing.HasRounds()) view->SetLastRoundResult(standing.PlaceOfSeat(seat));
  }

  // A creator without a seat asks to listen to the room. The listening flag keeps later redraws
  // from asking again, and OnDestroy undoes it.
  if (creator && !room.privateRoomCreatorListening && !creatorSeated) {
    Rooms()->RequestListenPrivateRoom(room._id, true, {}, {});
  }
}

// The redraw comes first, so table is up to date when onAllPlayersReady is raised.
void PrivateRoomWaitingScreenController::OnPlayerJoinPrivateRoom(bool isMatchStarted) {
  UpdateTablePlayers(isMatchStarted);
  if (isMatchStarted) option.onAllPlayersReady();
}

void PrivateRoomWaitingScreenController::SetReadyButtonsInteractable(bool interactable) {
  Child("[Ready Btn]").SetInteractable(interactable);
  Child("[Unready Btn]").SetInteractable(interactable);
}

// An open room can simply be left; once it is no longer open the same button leads to the abandon
// step.
void PrivateRoomWaitingScreenController::CloseClicked() {
  const Shared<model::Table> room = RoomTable(option.roomCode);
  // Without a table there is no vote to hold.
  if (!room || room->tableOpen) return option.onClose();
  option.onAbandonClicked();
}

void PrivateRoomWaitingScreenController::SitClicked() {
  Rooms()->RequestJoinPrivateRoom(table->privateRoomCode, {}, {});
  Child("[Ready Btn]").SetActive(true);
}

void PrivateRoomWaitingScreenController::AddBotClicked() {
  // A refusal opens a notification that uses the status as the localization key of its message.
  const auto refused = [](const std::string& status) {
    ui::NotificationScreenController::Open({.title = Localizable::Localize("common.error.title.label"),
                                            .message = Localizable::LocalizeOrKey(status),
                                            .showAcceptBtn = true,
                                            .acceptBtnLabel = Localizable::Localize("common.error.ok.label")},
                                           true);
  };
  Rooms()->RequestAddPrivateRoomBot(table->_id, {this, refused});
}

// Locks both buttons for the cooldown, so that quick presses cannot send contradicting requests,
// and takes away the ways out while the player is ready.
void PrivateRoomWaitingScreenController::ReadyClicked(bool ready) {
  buttonDelayDuration = defaultCoolDownTimer;
  // Only a Ready waits for confirmation. Taking it back clears the wait, so the end of the
  // cooldown has nothing to check.
  readyPress = ready ? ReadyPress::WAITING : ReadyPress::NONE;
  SetReadyButtonsInteractable(false);
  OfferLeaving(!ready);
  // Sent before the login, or before the seat is taken, it would go nowhere.
  if (!CanSendReady()) {
    // OnFrame sends this later. The buttons stay locked meanwhile, so no second press can replace
    // it.
    heldReady = ready;
    heldSeconds = 0;
    return;
  }
  // A press sent directly must leave nothing held, or OnFrame would send an older one after it.
  heldReady.reset();
  Rooms()->RequestPlayerReady(table->_id, ready);
}

void PrivateRoomWaitingScreenController::CopyIdClicked() {
  services::Clipboard::CopyToClipboard(table->privateRoomCode);
}

}  // namespace tilehaven::match_screens
