/*
 * Draws the vote on abandoning a room and sends the local player's answer. The seats are drawn
 * from the table that RoomTable finds for the room code, at the first run and again at each
 * AbandonPrivateRoomEvent while the screen is enabled. Voting sends a request and takes the
 * buttons away at once, while the marks beside the names follow the table's data.
 */
#include "match_screens/private_room/abandon_screen.h"

#include "base/format.h"
#include "core/hub/hub.h"
#include "core/rooms/private_room_controller.h"
#include "match_screens/private_room/room_standing.h"
#include "model/match/table.h"
#include "model/player/player.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::match_screens {

namespace {

class OpenPrivateRoomAbandonScreen final : public ui::OpenScreen<PrivateRoomAbandonScreenController> {
  DECLARE_CLASS(OpenPrivateRoomAbandonScreen, OpenScreen);

  StringParam roomCode;
  EventParam onDecision, onClose;

 private:
  Option BuildOption() override {
    return {.roomCode = roomCode.Get(), .onDecision = Raises(onDecision), .onClose = Raises(onClose)};
  }
};

DEFINE_CLASS(OpenPrivateRoomAbandonScreen, "Nimbra.Tilehaven.UI.OpenPrivateRoomAbandonScreen", FIELD(roomCode),
             FIELD(onDecision), FIELD(onClose));

// Either flag means that the seat has answered; with both clear it is undecided. An empty seat
// counts as not having voted.
bool HasVoted(const Shared<model::TablePlayer>& seated) {
  return seated && (seated->playerAbandon || seated->playerDeclineAbandon);
}

}  // namespace

DEFINE_CLASS(PrivateRoomAbandonPlayerViewController, "Nimbra.Tilehaven.UI.PrivateRoomAbandonPlayerViewController");
DEFINE_CLASS(PrivateRoomAbandonScreenController, "Nimbra.Tilehaven.UI.PrivateRoomAbandonScreenController");

void PrivateRoomAbandonScreenController::Register(engine::Registries& registries) {
  registries.components.Add<PrivateRoomAbandonPlayerViewController>();
  ui::AddScreen<OpenPrivateRoomAbandonScreen>(registries);
}

void PrivateRoomAbandonPlayerViewController::OnFirstRun() {
  Base::OnFirstRun();
  avatarVC = Child("[Player Avatar]").Get<views::PlayerAvatarFrameViewController>();
}

void PrivateRoomAbandonPlayerViewController::UpdatePlayer(const Shared<model::TablePlayer>& tablePlayer,
                                                          bool abandonInitiator) {
  if (!tablePlayer || !tablePlayer->player) return;
  // OnFirstRun normally finds the avatar; this covers an update that comes before it.
  if (!avatarVC) avatarVC = Child("[Player Avatar]").Get<views::PlayerAvatarFrameViewController>();
  avatarVC->SetAvatar(tablePlayer->player->playerAvatar);
  Child("[Player Name]").SetText(tablePlayer->player->playerName);
  // The initiator gets the yes mark without a look at the flags, which need not be set for the one
  // who asked.
  if (abandonInitiator) return void(Child("[Vote Yes]").SetActive(true));
  if (!tablePlayer->playerAbandon && !tablePlayer->playerDeclineAbandon) return;
  Child("[Vote Yes]").SetActive(tablePlayer->playerAbandon);
  Child("[Vote No]").SetActive(tablePlayer->playerDeclineAbandon);
}

void PrivateRoomAbandonScreenController::Initialize(const Option& value) {
  option = value;
  // Before the first run the option is only stored. OnFirstRun then passes it in again, and the
  // seats are drawn.
  if (Started()) UpdateTablePlayers();
}

void PrivateRoomAbandonScreenController::OnFirstRun() {
  Base::OnFirstRun();
  Initialize(option);
}

void PrivateRoomAbandonScreenController::OnEnable() {
  Base::OnEnable();
  if (const auto rooms = Rooms()) rooms->AbandonPrivateRoomEvent.Subscribe(this, &Self::UpdateTablePlayers);
}

void PrivateRoomAbandonScreenController::OnDisable() {
  // The hub's room controller may be missing on the way in or out, so both the subscription and
  // its removal check for it.
  if (const auto rooms = Rooms()) rooms->AbandonPrivateRoomEvent.Unsubscribe(this);
  Base::OnDisable();
}

void PrivateRoomAbandonScreenController::Bind() {
  Child("[Abandon btn]").OnClick(this, [this] { Vote(true); });
  Child("[Cancel btn]").OnClick(this, &Self::CancelClicked);
}

void PrivateRoomAbandonScreenController::UpdateTablePlayers() {
  const Shared<model::Table> table = RoomTable(option.roomCode);
  if (!table) return;
  const std::string me = LocalPlayerId();
  // The one who asked has voted by asking. A vote given before the client was started again is in as well.
  if (const int32_t* mySeat = table->tablePlayerSeats.Find(me);
      mySeat && (*mySeat == table->privateRoomAbandonInitiator || HasVoted(table->tablePlayers.ValueOr(*mySeat)))) {
    HideButtons();
  }
  std::vector<int32_t> seats;
  // The views take the occupied seats in order, not by seat number. With players in seats 0 and 2,
  // "[Player 1]" shows seat 0 and "[Player 2]" shows seat 2; "[Player 3]" gets null, which
  // UpdatePlayer ignores.
  for (const auto& [seat, seated] : table->tablePlayers) seats.push_back(seat);
  for (size_t i = 0; i < 3; ++i) {
    const auto view = Child(Format("[Player {0}]", i + 1)).Get<PrivateRoomAbandonPlayerViewController>();
    if (!view) continue;
    const bool listed = i < seats.size();
    view->UpdatePlayer(listed ? table->tablePlayers.ValueOr(seats[i]) : nullptr,
                       listed && seats[i] == table->privateRoomAbandonInitiator);
  }
}

void PrivateRoomAbandonScreenController::Vote(bool abandon) {
  const Shared<model::Table> table = RoomTable(option.roomCode);
  if (!table) return;
  Rooms()->RequestAbandonPrivateRoom(table->_id, abandon);
  // The buttons go without waiting for the server, so the player cannot click a second vote while
  // the first is under way.
  HideButtons();
}

void PrivateRoomAbandonScreenController::CancelClicked() {
  const Shared<model::Table> table = RoomTable(option.roomCode);
  // With no vote running there is nothing to decline, so Cancel only reports a close. While one
  // runs, the same button is a vote against abandoning.
  if (!table || table->privateRoomAbandonInitiator == core::PrivateRoomController::NO_VOTE) return option.onClose();
  Vote(false);
}

void PrivateRoomAbandonScreenController::HideButtons() {
  Child("[Abandon btn]").SetActive(false);
  Child("[Cancel btn]").SetActive(false);
  // An empty foot would leave the player wondering whether the vote went anywhere.
  if (const ui::Node voted = Child("[Voted Label]")) voted.SetActive(true);
}

}  // namespace tilehaven::match_screens
