/*
 * Lists private rooms and keeps the list fresh. Opening the screen, the timer, the refresh button
 * and a player update all end in Populate, and a successful reply replaces all entries, each drawn
 * from its own table. A click on an entry finds the screen through Current() and gives it the room
 * code, which the option's callbacks carry to the graph. Apart from the timer, a countdown run by
 * OnFrame keeps the refresh button disabled for a while after each refresh.
 */
#include "match_screens/private_room/lobby_screen.h"

#include <algorithm>
#include <cmath>
#include "base/format.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/hub/game_client.h"
#include "core/rooms/private_room_controller.h"
#include "engine/scene/time.h"
#include "match_screens/private_room/room_standing.h"
#include "model/config/lobby.h"
#include "model/match/table.h"
#include "model/player/player.h"
#include "platform/device.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::match_screens {

using services::Localizable;
using ui::Node;

namespace {

class OpenPrivateRoomLobbyScreen final : public ui::OpenScreen<PrivateRoomLobbyScreenController> {
  DECLARE_CLASS(OpenPrivateRoomLobbyScreen, OpenScreen);

  EventParam onClose, onJoinPrivateRoom, onRoomResult, onCreatePrivateRoomClicked, onJoinRoomButtonClicked,
      onInfoButtonClicked;
  StringParam privateRoomCode;
  IntParam autoRefreshDurationSeconds, manualRefreshCooldownDurationSeconds;

 private:
  Option BuildOption() override {
    return {.onClose = Raises(onClose),
            .onJoinPrivateRoom = Raises(onJoinPrivateRoom, privateRoomCode),
            .onRoomResult = Raises(onRoomResult, privateRoomCode),
            .onCreatePrivateRoomClicked = Raises(onCreatePrivateRoomClicked),
            .onJoinRoomButtonClicked = Raises(onJoinRoomButtonClicked),
            .onInfoButtonClicked = Raises(onInfoButtonClicked),
            .autoRefreshDurationSeconds = autoRefreshDurationSeconds.Get(),
            .manualRefreshCooldownDurationSeconds = manualRefreshCooldownDurationSeconds.Get()};
  }
};

DEFINE_CLASS(OpenPrivateRoomLobbyScreen, "Nimbra.Tilehaven.UI.OpenPrivateRoomLobbyScreen", FIELD(onClose),
             FIELD(privateRoomCode), FIELD(onJoinPrivateRoom), FIELD(onRoomResult), FIELD(onCreatePrivateRoomClicked),
             FIELD(onJoinRoomButtonClicked), FIELD(onInfoButtonClicked), FIELD(autoRefreshDurationSeconds),
             FIELD(manualRefreshCooldownDurationSeconds));

// What is left of a deadline, by its largest unit that is passed: "2D", "05h", "25m", "59s".
std::string TimeLeftText(TimeSpan left) {
  // The raw strings keep the backslash that marks the unit's letter as plain text, and the leading
  // space parts the time from the label.
  constexpr std::string_view DAYS = R"( {0:d\D})";
  constexpr std::string_view HOURS = R"( {0:hh\h})";
  constexpr std::string_view MINUTES = R"( {0:mm\m})";
  constexpr std::string_view SECONDS = R"( {0:ss\s})";
  // The largest unit is tried first and the smaller ones are dropped: 2 days and 5 hours give
  // "2D", and 90 minutes are 1.5 hours and give "01h".
  const std::string_view format = left.TotalDays() > 1      ? DAYS
                                  : left.TotalHours() > 1   ? HOURS
                                  : left.TotalMinutes() > 1 ? MINUTES
                                                            : SECONDS;
  return Localizable::Localize("privateroom.lobby.timeleft.label") + Format(format, left);
}

std::string CooldownText(float seconds) {
  // Below a minute the seconds are rounded, from there on cut: 42.6 gives "00:43", while 75.9
  // becomes 75 and gives "01:15".
  if (seconds < 60) return Format("00:{0:D2}", std::lround(seconds));
  const auto whole = static_cast<int64_t>(seconds);
  return Format("{0:D2}:{1:D2}", whole / 60, whole % 60);
}

}  // namespace

DEFINE_CLASS(PrivateRoomLobbyMatchInfoPlayerViewController,
             "Nimbra.Tilehaven.UI.PrivateRoomLobbyMatchInfoPlayerViewController");
DEFINE_CLASS(PrivateRoomLobbyMatchInfoViewController, "Nimbra.Tilehaven.UI.PrivateRoomLobbyMatchInfoViewController");
DEFINE_CLASS(PrivateRoomLobbyScreenController, "Nimbra.Tilehaven.UI.PrivateRoomLobbyScreenController");

void PrivateRoomLobbyScreenController::Register(engine::Registries& registries) {
  registries.components.Add<PrivateRoomLobbyMatchInfoPlayerViewController, PrivateRoomLobbyMatchInfoViewController>();
  ui::AddScreen<OpenPrivateRoomLobbyScreen>(registries);
}

void PrivateRoomLobbyMatchInfoPlayerViewController::UpdatePlayer(const Shared<model::TablePlayer>& tablePlayer,
                                                                 bool isWinner) {
  // An empty seat is hidden as a whole. A seat whose player data is missing stays visible, but
  // nothing in it is filled in.
  Owner().SetActive(bool(tablePlayer));
  if (!tablePlayer || !tablePlayer->player) return;
  const auto badge = Child("[Player Avatar]").Get<views::PlayerAvatarFrameViewController>();
  badge->SetAvatarLevel(tablePlayer->player->GetEquippedAvatarLevel());
  badge->SetAvatar(tablePlayer->player->playerAvatar);
  Child("[Winner]").SetActive(isWinner);
}

void PrivateRoomLobbyMatchInfoViewController::OnFirstRun() {
  Base::OnFirstRun();
  Child("[Enter Btn]").OnClick(this, &Self::OnEnterClicked);
  Child("[Result Btn]").OnClick(this, &Self::OnResultClicked);
}

void PrivateRoomLobbyMatchInfoViewController::OnEnterClicked() {
  // The entry keeps no reference to its screen and asks for the current one at the click; without
  // one the click does nothing.
  const auto lobby = PrivateRoomLobbyScreenController::Current();
  if (!privateRoomCode.empty() && lobby) lobby->OnRoomEnter(privateRoomCode);
}

void PrivateRoomLobbyMatchInfoViewController::OnResultClicked() {
  if (const auto lobby = PrivateRoomLobbyScreenController::Current()) lobby->OnRoomResult(privateRoomCode);
}

void PrivateRoomLobbyMatchInfoViewController::UpdateRoom(const model::Table& table) {
  privateRoomCode = table.privateRoomCode;
  Child("[Room ID]").SetText(privateRoomCode);

  const RoomStanding standing(table);
  // The floor of zero keeps a negative total from winning. If the largest is -20, best is 0 and a
  // seat with -20 gets no mark; seats that tie on best are each marked.
  const int64_t best = std::max<int64_t>(standing.Largest(), 0);
  const Node seats = Child("[Players Container]");
  for (int i = 1; i <= seats->ChildCount(); ++i) {
    const auto view = Child(Format("[Player {0}]", i)).Get<PrivateRoomLobbyMatchInfoPlayerViewController>();
    if (!view) continue;
    // The views are named from 1 and the seats numbered from 0, so "[Player 1]" shows seat 0.
    // Winners are marked only once the table has ended.
    const Shared<model::TablePlayer> seated = table.tablePlayers.ValueOr(i - 1);
    view->UpdatePlayer(seated, seated && table.tableEnded && standing.Total(i - 1) == best);
  }

  const bool bloodbath = table.tableLobby && table.tableLobby->lobbyBloodBath;
  Child("[Room Type]")
      .SetText(Localizable::Localize(bloodbath ? "privateroom.roomtype.bloodbath.label"
                                               : "privateroom.roomtype.standard.label"));
  if (table.tableCreatedDate) {
    Child("[Date]").SetText(table.tableCreatedDate->ToString("dd/MM"));
    Child("[Time]").SetText(table.tableCreatedDate->ToString(Use<platform::Device>().Info().shortTimePattern));
  }

  for (const std::string_view button : {"[Result Btn]", "[Enter Btn]", "[Playing Btn]"}) Child(button).SetActive(false);
  // All three buttons are hidden above so that exactly one shows. Ended is tested before open, so
  // a table with both flags offers its result and not its entrance.
  const std::string_view state = table.tableEnded ? "[Result Btn]" : table.tableOpen ? "[Enter Btn]" : "[Playing Btn]";
  Child(state).SetActive(true);
  // The deadline is chosen in the same order as the button: how long a finished room stays listed,
  // how long an open one can be joined, or when the next match of a running one is due.
  ShowTimeLeft(table.tableEnded  ? table.privateRoomVisibleExpiryDate
               : table.tableOpen ? table.privateRoomInvitationExpiryDate
                                 : table.privateRoomNextMatchExpiryDate);
}

void PrivateRoomLobbyMatchInfoViewController::ShowTimeLeft(const std::optional<DateTime>& deadline) {
  if (!deadline) return;
  // The time left is measured against the server's clock, so a wrong clock on the device does not
  // shift it. A missing or passed deadline leaves the label untouched.
  const TimeSpan left = *deadline - core::GameClient::Current()->GetServerTime();
  if (left > TimeSpan::Zero()) Child("[Time Left]").SetText(TimeLeftText(left));
}

void PrivateRoomLobbyScreenController::Initialize(const Option& value) {
  option = value;
  if (!Started()) return;
  // Refresh uses this handle, so it has to be set before the first click or event can arrive.
  refreshButton = Child("[Refresh Btn]");
  StartAutoRefresh();
}

void PrivateRoomLobbyScreenController::OnFirstRun() {
  Base::OnFirstRun();
  Initialize(option);
  // A player update takes the same path as the button, so it also restarts the cool-down and the
  // timer. It is subscribed after Initialize, which finds the button that Refresh disables.
  Rooms()->PlayerUpdatedEvent.Subscribe(this, &Self::Refresh);
}

void PrivateRoomLobbyScreenController::Bind() {
  Report("[Close Btn]", &Option::onClose);
  Report("[Create Room]", &Option::onCreatePrivateRoomClicked);
  Report("[Join Room]", &Option::onJoinRoomButtonClicked);
  Report("[Info Btn]", &Option::onInfoButtonClicked);
  Child("[Refresh Btn]").OnClick(this, &Self::Refresh);
}

void PrivateRoomLobbyScreenController::OnDestroy() {
  // The hub or its room controller may already be gone when the screen is destroyed, so both are
  // checked before unsubscribing.
  const Handle<core::GameClient> hub = core::GameClient::Current();
  if (hub && hub->PrivateRoomController()) hub->PrivateRoomController()->PlayerUpdatedEvent.Unsubscribe(this);
  Base::OnDestroy();
}

void PrivateRoomLobbyScreenController::OnFrame() {
  Base::OnFrame();
  // Zero means that no cool-down is running, and the label and the button are left alone.
  if (refreshButtonCooldown <= 0) return;
  refreshButtonCooldown -= engine::Time::Delta();
  if (refreshButtonCooldown > 0) return void(Child("[Countdown Timer]").SetText(CooldownText(refreshButtonCooldown)));
  // The last step usually overshoots: 0.01 seconds left less a frame of 0.02 gives -0.01. Back at
  // zero, the check above ends the later frames early, so the button is enabled once.
  refreshButtonCooldown = 0;
  EnableRefreshButton();
}

void PrivateRoomLobbyScreenController::StartAutoRefresh() {
  // The old timer is stopped first, so that a refresh moves the next automatic load and does not
  // add a second timer. With a period of 30 seconds, a refresh at second 20 puts the next load at
  // second 50.
  autoRefresh.Stop();
  Populate();
  // A period of nothing would ask the server every frame.
  const auto seconds = static_cast<float>(option.autoRefreshDurationSeconds);
  if (seconds > 0) autoRefresh = CallEvery(seconds, seconds, [this] { Populate(); });
}

void PrivateRoomLobbyScreenController::Populate() {
  // The rooms arrive later through one of the two callbacks, so the list on screen stays as it is
  // until then.
  Rooms()->GetPrivateRooms({this, &Self::OnRooms}, {this, &Self::OnRoomsFailed});
}

void PrivateRoomLobbyScreenController::OnRooms(const std::vector<Shared<model::Table>>& tables) {
  const Node container = Child("[Match Container]");
  // Rooms that the server no longer lists are gone, also when it lists none.
  container.Clear(true);
  Child("[No Match]").SetActive(tables.empty());
  for (const Shared<model::Table>& table : tables) {
    if (!table) continue;
    // Entries are built anew at each load, so nothing stored in one outlasts the next refresh.
    const Node entry = CreateFromTemplate("[Match Info]", container);
    entry.Get<PrivateRoomLobbyMatchInfoViewController>()->UpdateRoom(*table);
  }
}

void PrivateRoomLobbyScreenController::OnRoomsFailed(const std::string& status) {
  Child("[No Match]").SetActive(true);
  log::Warning("Unable to get rooms due to: {0}", status);
}

void PrivateRoomLobbyScreenController::Refresh() {
  refreshButton.SetInteractable(false);
  Child("[Countdown Timer]").SetActive(true);
  // The cool-down starts with the request and does not wait for the reply, so a failed load holds
  // the button back just as long.
  refreshButtonCooldown = static_cast<float>(option.manualRefreshCooldownDurationSeconds);
  Child("[Countdown Timer]").SetText(CooldownText(refreshButtonCooldown));
  // Without a cool-down no frame would bring the button back.
  if (refreshButtonCooldown <= 0) EnableRefreshButton();
  // Loads at once and starts the automatic period over.
  StartAutoRefresh();
}

void PrivateRoomLobbyScreenController::EnableRefreshButton() {
  // Ends the cool-down for both paths: from OnFrame when the time has run out, and from Refresh
  // when there is none to wait for.
  Child("[Countdown Timer]").SetActive(false);
  refreshButton.SetInteractable(true);
}

void PrivateRoomLobbyScreenController::OnRoomEnter(const std::string& roomCode) {
  // The graph hears of the entry only if the room controller has details for the code; otherwise
  // the click ends here. Results are passed on without this check.
  if (Rooms()->GetTableDetails(roomCode)) option.onJoinPrivateRoom(roomCode);
}

void PrivateRoomLobbyScreenController::OnRoomResult(const std::string& roomCode) { option.onRoomResult(roomCode); }

}  // namespace tilehaven::match_screens
