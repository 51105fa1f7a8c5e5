// Sitting down: the opening of a new match, and the same without ceremony for one that is running.
#include "core/events/event_mode_controller.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "core/session/reconnecting_panel.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label_3d.h"
#include "match/driver/game_network.h"
#include "match/driver/nulls_passed_over.h"
#include "match/driver/shown_match_id.h"
#include "match/driver/waiting_screens_port.h"
#include "match/event_theme.h"
#include "match/hud/match_animations.h"
#include "match/hud/table_ui.h"
#include "match/hud/tutorial_hints.h"
#include "match/indicators/turn_indicator.h"
#include "match/seats/participant_manager.h"
#include "match/skins/match_customizable_handler.h"
#include "match/steps/game_controller.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/tile_list.h"
#include "model/config/config_event.h"
#include "model/config/lobby.h"
#include "model/match/table.h"
#include "model/player/player.h"
#include "platform/clock.h"
#include "services/sound/audio_system.h"
#include "services/sound/sound_manager.h"
#include "ui/effects/number_roller.h"
#include "ui/scene/tween_presets.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::match {
namespace {

using engine::Routine;
using engine::Seconds;
using services::AudioSystem;
using services::SoundManager;

constexpr const char* NAMEPLATES_ANIM = "Nameplates Anim";
// Serves both as the default animation and as the ending of the event names built in
// StartAnimationOf, so changing it changes which event animations are found.
constexpr const char* START_ANIM = "Start Match Anim";
// From here down the drums play instead of the music.
constexpr int DRUMS_WALL_TILES = 15;

// A blood bath match posts its own music, and posts nothing when BloodBathMusic has no name to
// give.
void StartMusic(const model::Match& match) {
  if (!match.matchBloodBath) {
    SoundManager::PostEvent("InGameBG");
  } else if (const auto music = BloodBathMusic(match, "PreHu")) {
    SoundManager::PostEvent(*music);
  }
}

std::string StartAnimationOf(const model::Match& match) {
  const auto mode = EventModeOf(match);
  if (!mode) return START_ANIM;
  // An event type "X" gives "X Start Match Anim", or "X Themed Start Match Anim" when themed. A
  // name that the overlays do not have falls back to the plain one, so an event needs no animation
  // of its own.
  const std::string name = Format("{0} {1}{2}", mode->Event()->eventType, IsThemed(mode) ? "Themed " : "", START_ANIM);
  return MatchAnimations::Instance()->HasAnim(name) ? name : START_ANIM;
}

void FadeInMultiplier() {
  engine::SceneObject& multiplier = TableUI::Instance()->MatchMultiplier->Owner();
  // GameStart deactivates this object at the top of the opening, so it has to be activated again
  // for the fades to be seen.
  multiplier.SetActive(true);
  ui::TweenPresets::FadeIn(multiplier.FindDescendant("KongIcon")->Get<engine::SpriteRenderer>(), 0.25f, 0);
  for (const char* text : {"Multiplier", "Label"}) {
    ui::TweenPresets::FadeIn(multiplier.FindDescendant(text)->Get<engine::Label3D>(), 0.25f, 0.25f);
  }
}

void ShowBadge(Participant& seat, bool badge, bool bloodMeter) {
  seat.PlayerBadge->Owner().SetActive(badge);
  // The blood meter is optional on a seat, unlike the badge, which must be there.
  if (seat.PlayerBloodMeter) seat.PlayerBloodMeter->Owner().SetActive(bloodMeter);
}

}  // namespace

void GameNetwork::StartGame(Shared<model::Match> newMatch, bool isReplay) {
  // A resynchronisation that never got its match must not hold this one back.
  resyncStartDate.reset();
  nextExpectedResponseTime.reset();
  FinishResync();
  TableUI::Instance()->PlayFlameAnim(false);
  // The handle is kept so that RunMatchReplay can wait for the opening. A live opening is wrapped
  // in ResyncOnError, while a replay runs bare and its failure reaches whoever awaits the task.
  gameStartTask = StartRoutine(isReplay ? GameStart(newMatch, true) : ResyncOnError(GameStart(newMatch, false), false));
}

// Settles MyServerSeatID before anything else, because the seat setup below and later FillBadge
// and Deal depend on whose view this is. It needs match and lobby to be set already.
void GameNetwork::TakeSeat(bool isReplay) {
  const Handle<TableUI> hud = TableUI::Instance();
  if (isReplay) {
    // An empty replayWind means the replay is watched from the seat of the player holding EAST.
    const std::string wind = replayWind.empty() ? EnumName(model::Wind::EAST) : replayWind;
    for (const auto& [seat, player] : match->matchPlayers) {
      if (player->matchPlayerWind != wind) continue;
      MyServerSeatID = player->matchPlayerSeat;
      break;
    }
    hud->Get("MatchID").SetText("Replay:" + match->_id);
  } else {
    // The local player must have an entry in matchPlayerSeats, and the hub must exist. The replay
    // branch needs neither, since it picks the seat by wind.
    MyServerSeatID = match->matchPlayerSeats.At(core::Hub::Current()->Player()->Model()->_id);
    UpdateMatchID();
  }

  if (const auto skins = Get<MatchCustomizableHandler>()) skins->UpdateTableSkins(match);
  hud->MinFanToGame->SetText(ToText(lobby->lobbyMinFanToGame));
  hud->DisplayCurrentLobbyEventLabel(Me()->matchPlayerParticipatingEvents);
  ParticipantManager::Instance()->SetupSeatInfo(MyServerSeatID,
                                                static_cast<int>(ParseEnum<model::Wind>(Me()->matchPlayerWind)));
}

// Masks every seat but the viewer's own in a masked lobby: with the viewer at seat 2, the badge of
// seat 2 stays open. The result is returned so that GameStart can mask the nameplate in the same
// way.
bool GameNetwork::FillBadge(const Shared<model::MatchPlayer>& player) {
  const bool masked = lobby->lobbyMasked && player->matchPlayerSeat != MyServerSeatID;
  const Handle<Participant> seat = SeatView(player->matchPlayerSeat);
  seat->SetIsMasked(masked);
  seat->SetBadge(player);
  return masked;
}

void GameNetwork::UpdateMatchID() const {
  log::Info("MATCH ID: {0}", match->_id);
  TableUI::Instance()->Get("MatchID").SetText(ShownMatchID(*match));
}

// Plays the opening in a fixed order: clear the overlays, take the seat, show nameplates and
// badges, set the compass, deal, then hand over the turn. A replay goes through the same stages
// but skips the tutorial event, the timer bars and the prompts.
Routine GameNetwork::GameStart(Shared<model::Match> newMatch, bool isReplay) {
  if (newMatch) PassOverNulls(*newMatch);
  match = newMatch;
  const Handle<MatchAnimations> overlays = MatchAnimations::Instance();
  const Handle<TurnIndicator> compass = TurnIndicator::Instance();
  const Handle<GameController> controller = GameController::Instance();
  overlays->ClearAnimations();
  // The compass and the multiplier may still be showing from an earlier match. Both return later
  // in the opening, the compass before East is set and the multiplier just before the deal.
  compass->Owner().SetActive(false);
  TableUI::Instance()->MatchMultiplier->Owner().SetActive(false);

  TakeSeat(isReplay);
  if (!isReplay) match::TutorialHints::Instance()->EVENT_GameStarted();
  if (ShowGameNetworkDebugLog) {
    log::Info("GameStart");
    log::Info(std::string(57, '='));
    log::Info("View Player ID: {0}", Me()->matchPlayerID);
    log::Info("Table ID: {0}", table ? table->_id : match->matchTableID);
    log::Info("Match ID: {0}", match->_id);
    log::Info("Now: {0}", Use<platform::Clock>().Now());
    log::Info("Starting tiles: {0}", Me()->GetMatchPlayerTilesString(true, true, true, true));
  }

  for (const auto& [seat, player] : match->matchPlayers) {
    const bool masked = FillBadge(player);
    // The badge starts hidden here, while ReinitializeMatch, which has no opening to play, shows
    // it at once.
    ShowBadge(*SeatView(seat), false, false);
    // Nameplates are numbered from one and server seats from zero, so seat 0 fills "[Player
    // Rectangular Frame Avatar 1]". They are filled before the animation plays, so it never shows
    // the players of an earlier match.
    const auto nameplate = overlays->GetAnimation(NAMEPLATES_ANIM)
                               ->SceneObject->FindDescendant(Format("[Player Rectangular Frame Avatar {0}]", seat + 1))
                               ->Get<views::PlayerAvatarFrameViewController>();
    nameplate->SetIsMasked(masked);
    nameplate->SetMatchPlayer(player);
  }
  StartMusic(*match);
  co_await StartRoutine(overlays->PlayAnimation(NAMEPLATES_ANIM));
  ParticipantManager::Instance()->AnimateFallingBadges(0);
  co_await Seconds(1.5);
  if (match->matchBloodBath) co_await StartRoutine(ParticipantManager::Instance()->AnimateBloodBathMeters());

  AudioSystem::PlaySound("SpinDirection");
  AudioSystem::PlaySound("MixTiles", 1, 0.9f);
  compass->Owner().SetActive(true);
  co_await StartRoutine(compass->SetEastPlayer(match->matchEastSeat, true));
  FadeInMultiplier();
  co_await Seconds(0.5);
  co_await Deal();

  co_await StartRoutine(compass->HighlightDirectionsLarge());
  // The match counts seats as the server does, whereas the compass takes the seat as placed in
  // this view, so the number is translated first.
  const int east = SeatView(match->matchEastSeat)->ClientSeat;
  log::Info("Starting seat: {0}", east);
  compass->SetDirection(east, false);
  compass->SetDirection(east, true);
  controller->UpdateKongMultiplier(match->matchKongMultiplier);
  co_await StartRoutine(controller->UpdatePlayerTurnIndicator(match->GetExtraTilePlayerSeat()));
  // A replay takes its steps from the record, so nobody is asked to act and no time runs.
  if (!isReplay) {
    co_await StartRoutine(UpdateTimerBars(match->matchPlayers));
    co_await StartRoutine(ShowMatchPlayerPrompts(Me()));
  }
  UpdateNextExpectedResponseTime(true, isReplay);
  // When the check finds the table out of order, a resynchronisation is requested and the opening
  // still finishes.
  if (!controller->RunFullCheck()) RequestResyncMatchState(match->_id, false);
  // Set last, so an opening that fails earlier leaves it unset. OnPlayAgainCancel reads it and
  // stays at the table once the match has started.
  matchStarted = true;
}

Routine GameNetwork::Deal() {
  const auto dealing = MakeShared<ui::SpinLockCounter>();
  dealing->SetCount(3);
  for (const auto& [serverSeat, player] : match->matchPlayers) {
    // The viewer's hand is dealt from its real starting tiles. For the other seats only the bonus
    // tiles are passed as known, and handSize tells how many tiles the hand has in all.
    const model::TileList& known =
        serverSeat == MyServerSeatID ? player->matchPlayerStartingTiles : player->matchPlayerBonus;
    // East opens the play and so holds one tile more than the others.
    const int handSize = player->matchPlayerWind == EnumName(model::Wind::EAST) ? 14 : 13;
    const Handle<Participant> seat = SeatView(serverSeat);
    seat->DealTiles_Init(TileList::ToTileIDList(known), handSize, dealing, match->matchStartingKongs);
    // Started on the seat without being awaited, so the hands fill side by side. The list and the
    // counter must be handed over by DealTiles_Init first.
    seat->StartRoutine(seat->DealTiles_FillHand());
  }
  co_await Seconds(2);

  log::Info("First deal completed");
  AudioSystem::PlayVoice("GameStart", 1.2f, 1, 1, true);
  co_await StartRoutine(MatchAnimations::Instance()->PlayAnimation(StartAnimationOf(*match)));
  TableUI::Instance()->PlayFlameAnim(true);

  // Bonus tiles stay in the hands until the swap is over.
  if (match->IsAnyPlayerTileSwap()) {
    co_await StartRoutine(ParticipantManager::Instance()->Player->DealTiles_Sort());
    co_return;
  }
  // A seat that fails never counts itself off, so its routine is waited for as well.
  std::vector<engine::RoutineHandle> seats;
  for (const int serverSeat : match->matchPlayers.Keys()) {
    const Handle<Participant> seat = SeatView(serverSeat);
    seats.push_back(seat->StartRoutine(seat->DealTile_FinishIncomingList()));
    // Staggers the seats slightly: with four of them, the last starts about 0.15 seconds after the
    // first.
    co_await Seconds(0.05);
  }
  // Ends when the counter is satisfied or when no seat routine is running any more, so a failed
  // seat cannot hold up the opening for good. The captured locals live in the coroutine's frame
  // and outlast the wait.
  co_await engine::Until(
      [&] { return !dealing->KeepWaiting() || std::ranges::none_of(seats, &engine::RoutineHandle::IsRunning); });
  log::Info("Dealing completed");
}

// Restores the table for a match already under way: seat, compass and badges are set directly,
// with no nameplates and no deal. The match is assigned first because TakeSeat reads it.
Routine GameNetwork::ReinitializeMatch(Shared<model::Match> runningMatch) {
  match = runningMatch;
  TakeSeat(false);
  const Handle<TurnIndicator> compass = TurnIndicator::Instance();
  // An opening that was cut short leaves it hidden.
  compass->Owner().SetActive(true);
  co_await StartRoutine(compass->SetEastPlayer(match->matchEastSeat, false));

  for (const auto& [serverSeat, player] : match->matchPlayers) {
    FillBadge(player);
    const Handle<Participant> seat = SeatView(serverSeat);
    ShowBadge(*seat, true, match->matchBloodBath);
    // The player holding an extra tile is the one to act, so the compass is pointed there.
    if (player->HasExtraTile()) compass->SetDirection(seat->ClientSeat, true);
  }
  // The music starts only above the drums' limit: 16 remaining tiles post it and 15 do not. A
  // blood bath match posts nothing here.
  if (!match->matchBloodBath && TruncateToInt(TableUI::Instance()->TilesRemaining->DesiredNumber) > DRUMS_WALL_TILES) {
    SoundManager::PostEvent("InGameBG");
  }
}

Routine GameNetwork::ReloginGameStart(Shared<model::Match> runningMatch) {
  DebugLog("GameNetwork.ReloginGameStart - start");
  // Coming back to a running match is handled as a state update that carries only the match, so
  // GameStart and its ceremony are not involved.
  co_await UpdateMatchState(runningMatch, nullptr, nullptr);
  DebugLog("GameNetwork.ReloginGameStart - end");
}

}  // namespace tilehaven::match
