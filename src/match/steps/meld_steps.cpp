// The table driver's melds and fly-backs, with their voice lines and overlays.
#include "base/run_state_fwd.h"
#include "match/driver/game_network.h"
#include "match/hud/match_animations.h"
#include "match/input/discard_tile_handler.h"
#include "match/steps/game_controller.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/meld.h"
#include "match/tiles/meld_row_group.h"
#include "match/tiles/tile.h"
#include "platform/random.h"
#include "services/sound/audio_system.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::match {

using engine::Routine;
using model::MeldCriteria;
using services::AudioSystem;

namespace {

// In a blood bath, LayOutMeld lays no meld for any of these three. In other matches each one gets
// the full-screen overlay.
bool IsWin(MeldCriteria criteria) {
  return criteria == MeldCriteria::WIN || criteria == MeldCriteria::SELFWIN || criteria == MeldCriteria::ROBKONGWIN;
}

// PONGKONG belongs here although it adds a tile to an existing pong instead of laying a new meld.
// ShowMeld relies on this to skip the row checks after all three kinds.
bool IsKong(MeldCriteria criteria) {
  return criteria == MeldCriteria::KONG || criteria == MeldCriteria::SELFKONG || criteria == MeldCriteria::PONGKONG;
}

MeldCriteria CriteriaOf(const model::MatchMeld& meld) { return ParseEnum<MeldCriteria>(meld.meldCriteria); }

// The returned views point at string literals, so they stay valid after the call. A big win
// replaces the line for WIN and SELFWIN, while ROBKONGWIN keeps its own line whatever the fan. An
// empty result means that nothing is spoken.
std::string_view VoiceLineOf(MeldCriteria criteria, bool isPlayer, bool isBigWin) {
  switch (criteria) {
    case MeldCriteria::CHOW:
      return "Chi";
    case MeldCriteria::PONG:
      return "Pong";
    case MeldCriteria::KONG:
    case MeldCriteria::PONGKONG:
      return "Kong";
    case MeldCriteria::SELFKONG:
      return "SelfKong";
    case MeldCriteria::WIN:
      if (isBigWin) return "BaoHu";
      // The draw varies the wording of an ordinary win: 0.7 gives "Won" for the player and "Hu"
      // for an opponent, 0.3 gives "YouWon" and "HuLe".
      if (Use<platform::Random>().Float() > 0.5f) return isPlayer ? "Won" : "Hu";
      return isPlayer ? "YouWon" : "HuLe";
    case MeldCriteria::SELFWIN:
      return isBigWin ? "BaoHu" : "SelfWin";
    case MeldCriteria::ROBKONGWIN:
      return "StealKong";
    default:
      return {};
  }
}

// The name is taken by value because a coroutine keeps its parameters in its own frame, so a
// temporary string from the caller cannot dangle across the wait. The sound is posted first and so
// does not wait for the overlay.
Routine AnnounceWin(std::string overlay) {
  services::SoundManager::PostEvent("InGameHu");
  co_await PlayOverlay(std::move(overlay));
}

}  // namespace

// The voice line is started first, then a win overlay is waited for, and only then do the tiles
// move. The record is dereferenced at once, so it must not be null, while winPrompt may be null
// for a call that is not a win.
Routine GameController::MyTurn_Meld(Shared<model::MatchMeld> actionMeld, int /*discarderSeat*/,
                                    Shared<model::Tile> discardedTile, KongList meldKongs,
                                    Shared<model::MatchActionPrompt> winPrompt, Shared<model::MatchMeld> robbedKongMeld,
                                    Shared<model::Tile> /*bloodBathWinningTile*/) {
  DebugLog("GameController.MyTurn_Meld: {0}", actionMeld->meldCriteria);
  DebugLog("GameController.MyTurn_Meld - discardedTile: {0}", DescribeSuit(discardedTile));
  DebugLog("GameController.MyTurn_Meld meldKongs: {0}", DescribeKongs(meldKongs));
  AudioSystem_ReadMeldCriteria(actionMeld->meldCriteria, true, winPrompt);
  if (IsWin(CriteriaOf(*actionMeld)) && !IsBloodBath()) co_await StartRoutine(AnnounceWin("You Win Anim"));
  co_await ShowMeld(MySeatView(), {actionMeld, discardedTile, meldKongs, winPrompt, robbedKongMeld});
}

Routine GameController::OpponentTurn_Meld(int actionSeat, Shared<model::MatchMeld> actionMeld, int /*discarderSeat*/,
                                          Shared<model::Tile> discardedTile, KongList meldKongs,
                                          Shared<model::MatchActionPrompt> winPrompt,
                                          Shared<model::MatchMeld> robbedKongMeld) {
  DebugLog("GameController.OpponentTurn_Meld seat[{0}]: {1}", actionSeat, actionMeld->meldCriteria);
  DebugLog("GameController.OpponentTurn_Meld - discardedTile: {0}", DescribeSuit(discardedTile));
  DebugLog("GameController.OpponentTurn_Meld meldKongs: {0}", DescribeKongs(meldKongs));
  // The record counts seats as the server does; the overlay names count them as they sit around
  // this screen.
  const int clientSeat = ClientSeatOf(actionSeat);
  AudioSystem_ReadMeldCriteria(actionMeld->meldCriteria, false, winPrompt);

  const MeldCriteria criteria = CriteriaOf(*actionMeld);
  if (IsWin(criteria) && !IsBloodBath()) {
    const bool robbery = criteria == MeldCriteria::ROBKONGWIN;
    // This only logs. The routine goes on and asks for the overlay with whatever seat number it
    // has. A robbed kong is exempt from the test.
    if (!robbery && clientSeat != 1 && clientSeat != 2) log::Error("WINNING PLAYER ID IS WRONG");
    // The seat number is part of the overlay's name: a robbery by client seat 2 plays "Steal Kong
    // Anim2", a plain win by seat 1 "They Win Anim1".
    co_await StartRoutine(AnnounceWin((robbery ? "Steal Kong Anim" : "They Win Anim") + ToText(clientSeat)));
  }
  const Handle<Participant> seat = SeatView(actionSeat);
  // The seat has made its decision, so its wave stops before its tiles begin to move.
  SetThinking(*seat, false);
  co_await ShowMeld(seat, {actionMeld, discardedTile, meldKongs, winPrompt, robbedKongMeld});
}

// A null meld from LayOutMeld skips the sound, the animation and the kongs, but not the checks: a
// blood-bath win still has its hand and melds compared with the record.
Routine GameController::ShowMeld(Handle<Participant> seat, MeldCall call) {
  if (const Handle<Meld> meld = LayOutMeld(*seat, call)) {
    AudioSystem::PlaySound("MultiDown", 1, 0.5f);
    // This routine is not awaited, so the animation plays while the kongs are processed. Only the
    // kongs hold back the checks below.
    StartRoutine(ShowMeldTypeByAnimation(call.meld->meldCriteria, seat->ClientSeat, meld->MeldCenterPosition));
    co_await StartRoutine(ProcessKongs(call.meld, call.kongs));
  }
  // The record already holds a kong's replacement tile, which the table has yet to draw.
  if (IsKong(CriteriaOf(*call.meld))) co_return;
  // Both checks run after the tiles have been laid out, since they compare the rows as they stand.
  // They log a mismatch and repair nothing.
  RunHandCheck(seat->ServerSeat);
  RunMeldCheck(seat->ServerSeat);
  if (seat->IsPlayer()) LogHandComparison();
}

// There are three ways through: a PONGKONG extends a pong that is already on the table, a
// blood-bath win lays nothing, and everything else spawns a meld under the record's index. The
// result is null for a blood-bath win or a pong that cannot be found.
Handle<Meld> GameController::LayOutMeld(Participant& seat, const MeldCall& call) const {
  const MeldCriteria criteria = CriteriaOf(*call.meld);
  const model::TileList& tiles = call.meld->meldTiles;
  const bool byRandom = !seat.IsPlayer();  // Any face-down tile will do.
  const Handle<DiscardTileHandler> discards = DiscardTileHandler::Instance();

  // The fourth tile joins the meld that already carries this index. Spawning another would give
  // the row one meld more than the record, and RunMeldCheck compares the counts first.
  if (criteria == MeldCriteria::PONGKONG) {
    const Handle<Meld> pong = seat.MeldRowGroup->FindMeldByID(call.meld->meldIndex);
    if (pong) {
      pong->PongKong_FourthTileJoinExistingMeld(tiles, byRandom);
    } else {
      log::Error("CANNOT FIND MELD");
    }
    return pong;
  }

  // Play goes on, so the hand stays where it is.
  if (IsWin(criteria) && IsBloodBath()) {
    // This early return bypasses the Resume at the end of the method, so the routine that waits on
    // the slow-motion tile has to be let go here.
    discards->SL_TileSlowMoCompleted.Resume();
    // Only WIN takes another player's discard. After a self-drawn win or a robbed kong the last
    // discard was not claimed and keeps its look.
    if (criteria == MeldCriteria::WIN && discards->LastDiscardedClientTile) {
      discards->LastDiscardedClientTile->SetGreyed(true);
    }
    return nullptr;
  }

  const Handle<Meld> meld = seat.MeldRowGroup->SpawnMeld(call.meld->meldIndex);
  // A self kong is made without a discard, hence the null tile, and there is no slow-motion throw
  // to resume.
  if (criteria == MeldCriteria::SELFKONG) {
    meld->SpawnNewMeld_Normal(nullptr, tiles, byRandom, true);
  } else if (criteria == MeldCriteria::ROBKONGWIN) {
    // The robbed meld lies in the row of the seat that the prompt names, not in the winner's. Both
    // winPrompt and robbedKongMeld are dereferenced here, so a ROBKONGWIN must arrive with both
    // set.
    const Handle<Meld> robbed =
        SeatView(call.winPrompt->promptRobbedKongSeat)->MeldRowGroup->FindMeldByID(call.robbedKongMeld->meldIndex);
    meld->RobKong_NewMeldWithStolenTile(tiles, byRandom, robbed, call.winPrompt->promptRobbedKongTile);
  } else {
    // This branch takes CHOW, PONG and KONG, and also WIN and SELFWIN outside a blood bath. Resume
    // comes after the spawn, which has been handed the discard by then.
    meld->SpawnNewMeld_Normal(call.discardedTile, tiles, byRandom, false);
    discards->SL_TileSlowMoCompleted.Resume();
  }
  return meld;
}

Routine GameController::MyTurn_FlyBack(Shared<model::MatchMeld> flybackMeld, Shared<model::Tile> drawnTile) {
  // Describing the hand also sorts the record's list.
  if (ShowGameControllerDebugLog) {
    DebugLog("GameController.MyTurn_FlyBack: {0} - drawnTile:{1}", flybackMeld->meldCriteria, DescribeSuit(drawnTile));
    DebugLog("MyTurn_FlyBack: {0}",
             GameNetwork::GetMatchPlayerMe()->GetMatchPlayerTilesString(false, false, true, true));
  }
  co_await ShowFlyBack(MySeatView(), flybackMeld);
}

Routine GameController::OpponentTurn_FlyBack(int flybackSeat, Shared<model::MatchMeld> flybackMeld) {
  DebugLog("GameController.OpponentTurn_FlyBack seat[{0}]: {1}", flybackSeat, flybackMeld->meldCriteria);
  AudioSystem::PlayVoice("Flyback");
  const Handle<Participant> seat = SeatView(flybackSeat);
  SetThinking(*seat, false);
  co_await ShowFlyBack(seat, flybackMeld);
}

// A fly-back changes a meld that is already on the table, so it is looked up by index and never
// spawned. If it is missing, the routine ends before the swap and the checks.
Routine GameController::ShowFlyBack(Handle<Participant> seat, Shared<model::MatchMeld> flybackMeld) {
  const Handle<Meld> meld = seat->MeldRowGroup->FindMeldByID(flybackMeld->meldIndex);
  if (!meld) {
    log::Error("Cannot find Meld ID {0}", flybackMeld->meldIndex);
    co_return;
  }
  // The swap is awaited because RunMeldCheck compares tile by tile and would report a mismatch if
  // it ran halfway through.
  co_await StartRoutine(meld->FlyBack_SwapJokerTile(flybackMeld->meldTiles));
  RunMeldCheck(seat->ServerSeat);
  if (seat->IsPlayer()) LogHandComparison();
}

void GameController::AudioSystem_ReadMeldCriteria(std::string_view meldcriterianame, bool isplayer,
                                                  const Shared<model::MatchActionPrompt>& winPrompt) {
  constexpr int BIG_WIN_FAN = 10;
  // The limit is inclusive: 10 fan is a big win, 9 is not. Without a prompt there is no fan to
  // read, and the call counts as an ordinary one.
  const bool isBigWin = winPrompt && winPrompt->promptTotalFan >= BIG_WIN_FAN;
  const std::string_view line = VoiceLineOf(ParseEnum<MeldCriteria>(meldcriterianame), isplayer, isBigWin);
  if (!line.empty()) AudioSystem::PlayVoice(line, VOICE_VOLUME);
}

// The name and position are taken by value because ShowMeld starts this routine without waiting
// for it, and it may outlive the caller's variables.
Routine GameController::ShowMeldTypeByAnimation(std::string meldcriterianame, int clientseat,
                                                engine::Vec3 eventposition) {
  const MeldCriteria criteria = ParseEnum<MeldCriteria>(meldcriterianame);
  std::string overlay;
  if (criteria == MeldCriteria::CHOW) overlay = "anim_Chow";
  if (criteria == MeldCriteria::PONG) overlay = "anim_Pong";
  if (IsKong(criteria)) overlay = "anim_Kang";
  // Wins end here with no overlay, since the turn routines announce them on their own.
  if (overlay.empty()) co_return;
  co_await match::MatchAnimations::Instance()->PlayAnimation(overlay, clientseat, eventposition, true, 0);
}

}  // namespace tilehaven::match
