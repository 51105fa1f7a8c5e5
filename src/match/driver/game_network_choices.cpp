// The server's prompts on their way to the player, and the player's choices on their way back.
#include <algorithm>

#include "core/hub/hub.h"
#include "core/session/network_controller.h"
#include "match/driver/game_network.h"
#include "match/hud/tutorial_hints.h"
#include "match/input/tile_swap_handler.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "match/tiles/tile.h"
#include "model/codec/json_util.h"
#include "model/config/lobby.h"
#include "model/messages/match_messages.h"

namespace tilehaven::match {
namespace {

using core::NetworkController;
using engine::Routine;
using model::MatchAction;
using model::MeldCriteria;
using model::PromptList;
using Option = OptionContainer;
using Prompt = Shared<model::MatchActionPrompt>;

// A null that a server put among them offers nothing.
PromptList PromptsUnder(const model::MatchPlayer& player, MatchAction action) {
  // The list is a local copy, so dropping the nulls leaves the player's record as it was.
  PromptList prompts = player.matchPlayerActionPrompts.ValueOr(EnumName(action));
  std::erase(prompts, nullptr);
  return prompts;
}

// Tests only that the key is there: an empty list still counts, while PromptsUnder would return
// nothing for it.
bool HasPrompts(const model::MatchPlayer& player, MatchAction action) {
  return player.matchPlayerActionPrompts.Contains(EnumName(action));
}

// Over all of the player's lists; empty when none fits.
Prompt FindPrompt(const model::MatchPlayer& player, auto fits) {
  // Lists are searched in the map's order and the first fit ends the search, so a prompt that fits
  // in two lists is taken from the earlier one.
  for (const auto& [action, prompts] : player.matchPlayerActionPrompts) {
    if (const auto found = std::ranges::find_if(prompts, fits); found != prompts.end()) return *found;
  }
  return nullptr;
}

// The joker splits only CHOW and PONG. Criteria that share an option are also fetched together
// later: asking GetMatchActionPrompts for Kong returns KONG, SELFKONG and PONGKONG prompts alike.
Option OptionOfMeld(MeldCriteria criteria, bool withJoker) {
  using enum MeldCriteria;
  switch (criteria) {
    case CHOW:
      return withJoker ? Option::ChowFei : Option::Chow;
    case CHOWEXCEEDED:
      return Option::ChowExceeded;
    case PONG:
      return withJoker ? Option::PongFei : Option::Pong;
    case PONGEXCEEDED:
      return Option::PongExceeded;
    case KONG:
    case SELFKONG:
    case PONGKONG:
      return Option::Kong;
    case WIN:
    case SELFWIN:
    case ROBKONGWIN:
      return Option::Hu;
    case INSUFFICIENTFAN:
    case SELFINSUFFICIENTFAN:
      return Option::InsufficientFan;
    case WINEXCEEDED:
      return Option::HuExceeded;
    // Has no option of its own. The result is None, which GetAvailableOptions leaves out.
    case EYE:
      break;
  }
  return Option::None;
}

// The full length of the local player's countdown, in milliseconds.
int64_t CountdownOf(const model::MatchPlayer& me, const model::Lobby& lobby, bool firstDiscardDone) {
  // A player marked as timed out gets the other length of each pair. The lengths for the first
  // meld and the first discard have no such pair and are returned directly.
  const auto pick = [&me](int64_t normal, int64_t timedOut) { return me.matchPlayerTimedout ? timedOut : normal; };
  if (me.matchPlayerActionPrompts.empty()) return -1;
  // The order of the checks decides when several lists are present: meld goes before flyback, and
  // flyback before the rest.
  if (HasPrompts(me, MatchAction::MELD)) {
    if (!firstDiscardDone) return lobby.lobbyFirstSelfMeldCountdownTime;
    return me.HasExtraTile() ? pick(lobby.lobbySelfMeldCountdownTime, lobby.lobbyTimedoutSelfMeldCountdownTime)
                             : pick(lobby.lobbyMeldCountdownTime, lobby.lobbyTimedoutMeldCountdownTime);
  }
  if (HasPrompts(me, MatchAction::FLYBACK)) {
    return pick(lobby.lobbyFlybackCountdownTime, lobby.lobbyTimedoutFlybackCountdownTime);
  }
  // Reached by whatever prompts have neither a MELD nor a FLYBACK list, so a tile swap or a revive
  // is also measured with the discard lengths.
  if (!firstDiscardDone) return lobby.lobbyFirstDiscardCountdownTime;
  return pick(lobby.lobbyDiscardCountdownTime, lobby.lobbyTimedoutDiscardCountdownTime);
}

// The cast comes before the division and keeps the fraction: 1500 gives 1.5, where integer
// division would give 1.
float ToSeconds(int64_t millis) { return static_cast<float>(millis) / 1000; }

}  // namespace

bool GameNetwork::CheckMatchActionPromptIncludeJoker(const Prompt& prompt) {
  return prompt->IsPromptTilesContainsJoker();
}

// Cancel and flyback are settled by the action alone, before the criteria matter. Text that does
// not parse leaves an empty optional, which equals no action, so it ends as None. DelayWin is
// never returned here; GetMatchActionPrompts finds those prompts by their list instead.
Option GameNetwork::GetOptionFromMatchActionPrompt(const Prompt& prompt) {
  const std::optional<MatchAction> action = TryParseEnum<MatchAction>(prompt->promptAction);
  if (action == MatchAction::CANCEL) return Option::Pass;
  if (action == MatchAction::FLYBACK) return Option::FlyBack;
  const std::optional<MeldCriteria> criteria = TryParseEnum<MeldCriteria>(prompt->promptMeldCriteria);
  if (action != MatchAction::MELD || !criteria) return Option::None;
  return OptionOfMeld(*criteria, CheckMatchActionPromptIncludeJoker(prompt));
}

// Gives one entry for each prompt that maps to an option, without merging: two CHOW prompts
// without a joker and a CANCEL give Chow, Chow, Pass.
std::vector<Option> GameNetwork::GetAvailableOptions(const PromptList& prompts) {
  std::vector<Option> options;
  for (const Prompt& prompt : prompts) {
    if (const Option option = GetOptionFromMatchActionPrompt(prompt); option != Option::None) options.push_back(option);
  }
  return options;
}

std::vector<Option> GameNetwork::GetAvailableOptions(const Shared<model::MatchPlayer>& player) {
  std::vector<Option> options;
  for (const auto& [action, prompts] : player->matchPlayerActionPrompts) {
    std::ranges::copy(GetAvailableOptions(prompts), std::back_inserter(options));
  }
  return options;
}

// Reads the local player through Me(), so a match must be present for every option but None.
PromptList GameNetwork::GetMatchActionPrompts(Option option) const {
  switch (option) {
    case Option::None:
      return {};
    case Option::FlyBack:
      return PromptsUnder(*Me(), MatchAction::FLYBACK);
    case Option::DelayWin:
      return PromptsUnder(*Me(), MatchAction::DELAYWIN);
    case Option::Pass: {
      // A cancel prompt may sit in whichever list it came with, so all of them are searched. One
      // is enough, as OptionClicked sends only the first.
      const Prompt cancel = FindPrompt(
          *Me(), [](const Prompt& prompt) { return GetOptionFromMatchActionPrompt(prompt) == Option::Pass; });
      return cancel ? PromptList{cancel} : PromptList();
    }
    default: {
      // The same mapping that produced the option selects its prompts, so the two cannot drift
      // apart: ChowFei gets only the CHOW prompts with a joker, Chow only those without.
      PromptList prompts = PromptsUnder(*Me(), MatchAction::MELD);
      std::erase_if(prompts,
                    [option](const Prompt& prompt) { return GetOptionFromMatchActionPrompt(prompt) != option; });
      return prompts;
    }
  }
}

void GameNetwork::OptionClicked(Option option) {
  match::TutorialHints::Instance()->EVENT_OptionChosen();
  DebugLog("GameNetwork.OptionClicked: {0}", EnumName(option));
  PromptList prompts = GetMatchActionPrompts(option);
  switch (option) {
    // These options send nothing and open no choice of melds.
    case Option::ChowExceeded:
    case Option::PongExceeded:
    case Option::InsufficientFan:
    case Option::HuExceeded:
      break;
    case Option::DelayWin:
      // The list is found by its key, and its entries may carry another action, such as a cancel.
      // Without this filter the first entry sent below could be one of those.
      std::erase_if(prompts, [](const Prompt& prompt) { return prompt->promptAction != "DELAYWIN"; });
      [[fallthrough]];
    case Option::Hu:
    case Option::Pass:
      // There is nothing left to choose, so the first prompt answers for the option. An empty list
      // sends nothing.
      if (!prompts.empty()) RequestMatchAction(prompts.front()->promptID);
      break;
    default:
      DebugLog("GameNetwork.OptionClicked matchActionPrompts.Count: {0}", prompts.size());
      // No request goes out here. The prompts are handed on for display, and MeldClicked or
      // FlybackClicked sends the ID that is picked.
      StartRoutine(GameController::Instance()->MeldPrompt(prompts));
  }
}

void GameNetwork::MeldClicked(std::string promptID) { SendChosenPrompt("MeldClicked", promptID); }

void GameNetwork::FlybackClicked(std::string promptID) { SendChosenPrompt("FlybackClicked", promptID); }

// The prompt is looked up only for the log. The ID is sent as it came, whether or not a prompt
// with it is found.
void GameNetwork::SendChosenPrompt(std::string_view clicked, const std::string& promptID) {
  if (ShowGameNetworkDebugLog) {
    log::Info("GameNetwork.{0}: {1}", clicked, promptID);
    if (const Prompt chosen = FindPrompt(*Me(), [&](const Prompt& prompt) { return prompt->promptID == promptID; })) {
      log::Info("{0} [{1}] tiles: {2}", chosen->promptAction, chosen->promptMeldCriteria,
                model::JsonUtil::ToJson(chosen->promptTiles));
    }
  }
  RequestMatchAction(promptID);
}

void GameNetwork::DiscardTile(Handle<Tile> clientTile) {
  DebugLog("GameNetwork.DiscardTile - clientTile: {0}", clientTile->ToString());
  const Shared<model::MatchPlayer> me = Me();
  // The clicked tile is matched to the hand by its ID, and the record's tile is what goes into the
  // request, not the one on the table.
  const model::TileList held = me->FindTilesInHand({clientTile->TileID()});
  if (held.empty()) {
    return log::Error("Unable to find clientTile: {0} in player hand.\nPlayer Hand: {1}", clientTile->ToString(),
                      me->GetInHandTilesString());
  }
  const PromptList prompts = PromptsUnder(*me, MatchAction::DISCARD);
  if (prompts.empty()) return log::Error("Unable to find discard prompt from match player action prompts!");
  RequestMatchAction(prompts.front()->promptID, held.front());
}

// True as soon as the list's key exists. GetTileSwapMatchActionPrompt can still return null then,
// when the list is empty.
bool GameNetwork::HaveTileSwapPrompt(const Shared<model::MatchPlayer>& player) {
  return player && HasPrompts(*player, MatchAction::TILESWAP);
}

Prompt GameNetwork::GetTileSwapMatchActionPrompt(const Shared<model::MatchPlayer>& player) {
  const PromptList* prompts = player ? player->matchPlayerActionPrompts.Find(EnumName(MatchAction::TILESWAP)) : nullptr;
  return prompts && !prompts->empty() ? prompts->front() : nullptr;
}

void GameNetwork::LockTileSwapSelection() {
  const Shared<model::MatchPlayer> me = GetMatchPlayerMe();
  const Prompt prompt = GetTileSwapMatchActionPrompt(me);
  // This also covers a missing player, for whom the lookup returns null, so `me` can be used below
  // without a check of its own.
  if (!prompt) return log::Error("GameNetwork - LockTileSwapSelection: Unable to find tile swap prompt!");
  model::TileList tiles;
  for (const Handle<Tile>& selected : TileSwapHandler::Instance()->GetSelectedTiles()) {
    // A selected tile that is not in the hand adds nothing, and the others are still sent.
    std::ranges::copy(me->FindTilesInHand({selected->TileID()}), std::back_inserter(tiles));
  }
  // The swap goes out as one request with the list of tiles; the place for a single tile stays
  // null. RequestMatchAction does the reverse.
  NetworkController::Instance()->RequestMatchAction(match->_id, prompt->promptID, nullptr, tiles);
}

void GameNetwork::RequestMatchAction(std::string promptID, Shared<model::Tile> tile) {
  // In a blood bath any choice takes the win prompt away at once, without waiting for the server's
  // answer.
  if (match->matchBloodBath) ParticipantManager::Instance()->Player->HideBloodBathWinPrompt();
  NetworkController::Instance()->RequestMatchAction(match->_id, std::move(promptID), std::move(tile),
                                                    model::TileList());
}

void GameNetwork::RequestMatchActionRevive(std::string promptID, core::ResponseCallback onSuccess,
                                           core::ErrorCallback onFailure) {
  // Set before the request goes out, and held until one of the two callbacks arrives.
  isReviving = true;
  // Wraps either kind of callback, since the return type follows the argument. The flag is cleared
  // first, so the caller's callback already sees the revive as finished.
  const auto then = [this](auto callback) -> decltype(callback) {
    return {this, [this, callback](const auto& outcome) {
              isReviving = false;
              callback(outcome);
            }};
  };
  NetworkController::Instance()->RequestMatchAction(match->_id, std::move(promptID), then(onSuccess), then(onFailure));
}

void GameNetwork::RequestMatchRevealTiles(core::ResponseCallback onSuccess, core::ErrorCallback onError) {
  core::Hub::Current()->DoRequestMessage(MakeShared<model::request::RequestMatchRevealTiles>(match->_id),
                                         std::move(onSuccess), std::move(onError));
}

int GameNetwork::GetMatchCountdownSeconds() const {
  const Shared<model::MatchPlayer> me = GetMatchPlayerMe();
  if (!me || !me->matchPlayerTimeoutDate) return -1;
  // Measured against the server's clock, as the deadline is the server's. The fraction is cut off:
  // 2.9 seconds left shows 2.
  return TruncateToInt((*me->matchPlayerTimeoutDate - NetworkController::Instance()->GetServerTime()).TotalSeconds());
}

// Shows at most one kind of prompt, in a fixed order: revive, discard, tile swap, then the
// options.
Routine GameNetwork::ShowMatchPlayerPrompts(Shared<model::MatchPlayer> me) {
  const Handle<GameController> controller = GameController::Instance();
  if (match->matchBloodBath) ParticipantManager::Instance()->Player->HideBloodBathWinPrompt();

  // A list without a first prompt offers no revive.
  if (const PromptList revive = PromptsUnder(*me, MatchAction::REVIVE); !revive.empty() && revive.front()) {
    const std::string promptID = revive.front()->promptID;
    // The exchange stores the new ID and returns the old one, so a prompt that is still open at
    // the next step is not shown again. The routine ends here either way, and the other prompts
    // wait behind the revive.
    if (std::exchange(lastShownRevivePromptID, promptID) != promptID) controller->ShowRevivePrompt();
    co_return;
  }

  if (match->matchBloodBath) controller->HideRevivePrompt();
  if (HasPrompts(*me, MatchAction::DISCARD)) {
    co_await StartRoutine(controller->MyTurn_DiscardPrompt(me->matchPlayerInhand, me->matchPlayerHintss,
                                                           me->matchPlayerHintSuitsRemaining));
  } else if (GetTileSwapMatchActionPrompt(me)) {
    // Not awaited, unlike the discard and option prompts: the routine ends without waiting for the
    // selection.
    TileSwapHandler::Instance()->ShowPrompt(me->matchPlayerTileSwap);
  } else if (const std::vector<Option> options = GetAvailableOptions(me); !options.empty()) {
    co_await StartRoutine(controller->OptionPrompt(options, me->matchPlayerExceededSuits, match->matchBloodBath));
  }
}

Routine GameNetwork::UpdateTimerBars(PlayerMap matchPlayers) {
  DebugLog("UpdateTimerBars - current extra tile relative seat: {0}",
           match->GetRelativeSeat(MyServerSeatID, match->GetExtraTilePlayerSeat()));
  const Handle<GameController> controller = GameController::Instance();
  // Read once, before the first wait, so both kinds of bar use the same phase even if `match` is
  // replaced in between.
  const bool firstDiscardDone = match->IsFirstDiscardDone();
  const Shared<model::MatchPlayer> me = matchPlayers.At(MyServerSeatID);
  // The map was taken by value, so this leaves the match's own map whole. What remains are the
  // opponents for the second call.
  matchPlayers.Remove(MyServerSeatID);

  if (me->matchPlayerTimeoutDate) {
    co_await StartRoutine(controller->ShowPlayerTimerBar(*me->matchPlayerTimeoutDate,
                                                         ToSeconds(CountdownOf(*me, *lobby, firstDiscardDone))));
  }
  // Opponents get the discard lengths whatever their prompts are; CountdownOf is used for the
  // local player alone.
  co_await StartRoutine(controller->ShowOpponentsTimerBar(
      matchPlayers.Values(),
      ToSeconds(firstDiscardDone ? lobby->lobbyDiscardCountdownTime : lobby->lobbyFirstDiscardCountdownTime),
      ToSeconds(lobby->lobbyTimedoutDiscardCountdownTime), ToSeconds(lobby->lobbyBloodBathReviveCountdownTime),
      match->matchBloodBath));
}

}  // namespace tilehaven::match
