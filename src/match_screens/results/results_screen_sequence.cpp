// The win screen's presentation, in the order in which it plays.
#include <algorithm>

#include "base/text.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/rectangle.h"
#include "engine/graph/graph.h"
#include "engine/text/label.h"
#include "match/driver/game_network.h"
#include "match/hud/ui_tile.h"
#include "match_screens/results/local_standing.h"
#include "match_screens/results/result_participant.h"
#include "match_screens/results/results_screen.h"
#include "match_screens/results/seat_figures.h"
#include "model/config/lobby.h"
#include "model/match/table.h"
#include "model/player/player.h"
#include "services/localization/localizable.h"
#include "services/localization/localization_dictionary.h"
#include "services/sound/audio_system.h"
#include "services/sound/sound_manager.h"
#include "ui/effects/number_roller.h"
#include "ui/scene/tween_presets.h"

namespace tilehaven::match_screens {

using engine::Routine;
using engine::Seconds;
using match::GameNetwork;
using services::LocalizationDictionary;
using ui::Node;
using ui::TweenPresets;

namespace {

constexpr float DELAY = 0.15f;
constexpr float ROLL = 0.2f;
constexpr float SLAM = 0.15f;
constexpr float FLOAT_DISTANCE = 40;
constexpr float FLOAT_SECONDS = 0.6f;
// Eight combinations still fit the single column; the ninth switches the double one on.
constexpr size_t COMBINATIONS_IN_ONE_COLUMN = 8;

constexpr std::string_view STATS_SINGLE = "@ResultParticipant_Winner/FanStats/Stats Single";
constexpr std::string_view STATS_DOUBLE = "@ResultParticipant_Winner/FanStats/Stats Double";
constexpr std::string_view TITLE_CONTAINER = "@Header/Title Text Container";

void Punch() { MatchEndScreen::PlaySound("HeavyCardboardPunch"); }

void SetTranslated(const Handle<engine::Label>& label, const std::string& text) {
  label->SetText(text);
  LocalizationDictionary::Instance()->TranslateFont(label, LocalizationDictionary::FIND_FONT);
}

// An empty 20 by 20 rectangle that ShowHand puts behind each meld.
Handle<engine::SceneObject> CreateSpacer(const Handle<engine::SceneObject>& row) {
  const auto spacer = engine::SceneObject::Create("Spacing", row);
  spacer->Add<engine::Rectangle>()->SetOwnSize({20, 20});
  return spacer;
}

// A seat counts as demoted only if the table still lists its player, with a player record whose
// playerBot is 0 or above. Without a table the answer is false.
bool IsDemoted(const model::MatchPlayer& seat) {
  const Shared<model::Table> table = GameNetwork::Instance()->table;
  const auto seated = table ? table->GetTablePlayer(seat.matchPlayerID) : nullptr;
  return LosesItsRank(seat) && seated && seated->player && seated->player->playerBot >= 0;
}

}  // namespace

Routine ResultsScreen::MatchEnded_Animation(Shared<model::MatchActionPrompt> winningPrompt,
                                            Shared<model::Tile> winningTile, Shared<model::MatchPlayer> winnerPlayer,
                                            Shared<model::MatchPlayer> nextPlayer,
                                            Shared<model::MatchPlayer> previousPlayer, int kongMultiplier,
                                            Shared<model::Lobby> lobby) {
  return Run(Present({winningPrompt, winningTile, winnerPlayer, nextPlayer, previousPlayer, kongMultiplier, lobby}),
             lobby);
}

// Win is taken by value, and the steps below take their arguments by value too. A coroutine keeps
// such copies in its frame, so the shared records live through every wait; a reference could
// dangle after the first one.
Routine ResultsScreen::Present(Win win) {
  Prepare(win);
  co_await Seconds(0.2);
  co_await ShowSeats(win);
  co_await ShowHand(win.winner);
  co_await ShowCombinations(win.prompt);
  co_await ShowFanWinnings(win);
  co_await ShowTotal(win);
  // A total of 0 skips tax, boost, stamps and the broadcast: the sequence goes straight to the
  // title and then unlocks the buttons itself.
  const bool gained = ScoreOf(*win.winner)->matchPlayerTotalWinnings >= 1;
  if (gained) co_await ShowTaxAndBoost(win.winner);
  // Asked only once: the record that ends an exam may come at any moment.
  const bool handsOver = gained && !IsPlayerInExam();
  if (handsOver) co_await ShowStampsAndHandOver(win);
  // When a graph was told, its broadcast has already gone out, so what the graph starts may run
  // alongside the title.
  co_await ShowTitle(win.prompt->promptTotalFan);

  if (IsPrivateRoom()) ShowPrivateRoomResult();
  // No graph was told, so none will unlock the buttons.
  if (!handsOver) SetAnimationOngoing(false);
}

// Runs to its end before the first wait of the sequence, so no later step meets the state of the
// previous match.
void ResultsScreen::Prepare(const Win& win) {
  Shared<model::MatchPlayer> localSeat;
  for (const auto& seat : {win.winner, win.next, win.previous}) {
    // The local seat stays null when the local player holds none of the three seats.
    if (seat && IsMatchPlayerMe(*seat)) localSeat = seat;
  }
  ChooseButtons(!MustReturnToMenu(win.lobby, localSeat) && !IsPrivateRoom(), CanShareScreenshots());
  Get("Private Room Result Btn").SetActive(IsPrivateRoom());

  services::SoundManager::PostEvent("ResultScreenBG");
  services::AudioSystem::PlayMusic("Energetic Asian Opener", 0.5f);
  // Later steps switch these parts on only when the match calls for them. Without this, a match
  // with no chip boost could still show the boost line of the one before.
  HideEach(*this, {"@Tax", "ChipBoost", "@FanPositiveValue", "@KongPositiveValue", "@NegativeValue", "@PositiveValue",
                   "@Header/Title", TITLE_CONTAINER});
  Enter();
  PlaySound("ResultScreenIntro");
  if (ShowResultScreenDebugLog) LogSummary(win);

  // ShowTotal and the stamp steps read the seat that each panel stores here, so both panels must
  // be set up before any of them runs.
  OtherPanels()[0]->Init(win.next, TAX_AMOUNT);
  OtherPanels()[1]->Init(win.previous, TAX_AMOUNT);
  ShowIdentity(*this, win.winner);
}

void ResultsScreen::LogSummary(const Win& win) {
  LogResult(*win.lobby, win.kongMultiplier, {win.winner, win.next, win.previous});
  std::string hand;
  for (const auto& meld : win.winner->matchPlayerMelds) {
    if (!meld) continue;
    // Works on a copy, so dropping the null tiles for the log leaves the meld itself as it was.
    model::TileList tiles = meld->meldTiles;
    std::erase_if(tiles, [](const auto& tile) { return !tile; });
    hand += model::DescribeTiles(tiles);
  }
  log::Info("Winning fans: {0}, tile: {1}, hand: {2}", win.prompt->promptTotalFan,
            win.tile ? win.tile->GetSuitNumString() : "none", hand);
}

std::array<Handle<ResultParticipant>, 2> ResultsScreen::OtherPanels() {
  return {Get<ResultParticipant>("@ResultParticipant_Next"), Get<ResultParticipant>("@ResultParticipant_Previous")};
}

Routine ResultsScreen::ShowSeats(Win win) {
  Get("@Header").SetActive(true);
  TweenPresets::SlamIn(Get("@Header/Result"), 2, 0.2f);
  co_await Seconds(0.2);

  Get("@ResultParticipant_Winner").SetActive(true);
  HideEach(*this, {STATS_SINGLE, STATS_DOUBLE});
  Get("Summary").SetActive(true);
  // The display ID is put in lower case for the key: an ID of GOLD looks up common.lobby.gold.
  const std::string lobbyKey = Format("common.lobby.{0}", ToLower(win.lobby->lobbyDisplayID));
  Get("@LobbyType").SetText(services::Localizable::LocalizeOrKey(lobbyKey));
  Get("@BaseBet").SetText(Format(" x{0}", win.lobby->lobbyBaseBet));
  TweenPresets::SlamIn(Get("PlayerName Container"), 2, 0.2f);
  Get("Other Players Container").SetActive(true);
  const auto panels = OtherPanels();
  // Both panels are emptied before the first wait. In a single loop the second panel would still
  // show its old content while the first one waits for its turn.
  for (const auto& panel : panels) TweenPresets::HideAllChildren(panel->Owner());
  for (const auto& panel : panels) {
    co_await Seconds(0.05);
    panel->AnimatePlayerProfile();
  }
  co_await Seconds(0.2);
}

Routine ResultsScreen::ShowHand(Shared<model::MatchPlayer> winner) {
  // The exchange leaves the member empty for the new hand while the loop destroys the old objects.
  // Handles that are already empty are skipped.
  for (const auto& earlier : std::exchange(handObjects, {})) {
    if (earlier) earlier->Destroy();
  }
  const Node row = Get("@WinnerTiles").SetActive(true);
  const Node pattern = Get("UITile");
  TweenPresets::HideAllChildren(row);

  // A null in a list is no meld, or no tile.
  std::vector<Shared<model::MatchMeld>> melds = winner->matchPlayerMelds;
  // The nulls go from a local copy, so the winner's own list is untouched and changes made to it
  // during the waits do not reach the loop. It also lets melds.back() be dereferenced below.
  std::erase_if(melds, [](const auto& meld) { return !meld; });
  for (const auto& meld : melds) {
    const bool isFinal = meld->meldIndex == melds.back()->meldIndex;
    Handle<engine::SceneObject> winningTile;
    // Iterates over a copy of the list, because the loop waits after each tile and a change to the
    // meld in the meantime would invalidate the iteration.
    for (const Shared<model::Tile>& tile : model::TileList(meld->meldTiles)) {
      if (!tile) continue;
      const Node copy = handObjects.emplace_back(pattern->Copy(row));
      // Only a highlighted tile in the last meld is marked as the winning one; highlights in
      // earlier melds are ignored.
      if (isFinal && tile->HasState(model::TileState::HIGHLIGHTED)) {
        winningTile = copy;
        copy.FindChild("Highlight").SetActive(true);
      }
      copy.Get<match::UITile>()->SetTile(tile);
      TweenPresets::SlamIn(copy, 1.5f, 0.2f);
      co_await Seconds(0.01);
    }
    handObjects.push_back(CreateSpacer(pattern->Parent()));
    // Comes after the spacer is added, so the gap falls between the hand and the winning tile. If
    // the last meld is 2 3 4 and the 3 won, the row ends in 2 4, the gap, then 3.
    if (IsolateWinnerTile && winningTile) winningTile->MoveToLastSibling();
  }
  co_await Seconds(0.01);
  co_await Seconds(0.25);
}

Routine ResultsScreen::ShowCombinations(Shared<model::MatchActionPrompt> prompt) {
  std::vector<Handle<engine::Label>> names, values;
  // The search starts at the parent, so it covers both columns, and it has to include inactive
  // objects because ShowSeats has switched the columns off. Labels whose object is named Label
  // take combination names, the others take fan values. The two lists are paired by index, so
  // their order in the scene must agree.
  for (const auto& label : Get(STATS_SINGLE)->Parent()->FindAllInChildren<engine::Label>(engine::Inactive::Include)) {
    (label->Owner().Name() == "Label" ? names : values).push_back(label);
    label->Owner().SetActive(false);
  }
  Get(STATS_SINGLE).SetActive(true);
  Get(STATS_DOUBLE).SetActive(prompt->promptCombos.size() > COMBINATIONS_IN_ONE_COLUMN);

  // Combinations beyond the available label pairs are left out: ten combinations on eight pairs
  // show the first eight.
  for (size_t i = 0; i < std::min({prompt->promptCombos.size(), names.size(), values.size()}); ++i) {
    const auto [name, fan] = prompt->promptCombos.begin()[i];
    SetTranslated(names[i], LocalizationDictionary::Instance()->Translate(name) + ":");
    values[i]->SetText(ToText(fan));
    TweenPresets::SlamIn(names[i]->Owner(), 1.25f, 0.1f);
    TweenPresets::SlamIn(values[i]->Owner(), 1.25f, 0.1f);
    PlaySound("ResultPunch");
    co_await Seconds(0.15);
  }
  co_await Seconds(0.25);
}

// Expects a child called Value under the named object: @Fan with 8 sets @Fan/Value to x8.
void ResultsScreen::SlamMultiplier(const std::string& name, int64_t value) {
  Get(name + "/Value").SetText(Format("x{0}", value));
  TweenPresets::SlamIn(Get(name), 2, 0.1f);
  Punch();
}

// The winnings pass through up to three amounts: base, with kongs, and the server's final fan
// winnings. Each roll starts where the last one stopped, so with 100, 200 and 600 the label opens
// at 100, rolls to 200, then to 600.
Routine ResultsScreen::ShowFanWinnings(Win win) {
  const auto score = ScoreOf(*win.winner);
  const int fan = win.prompt->promptTotalFan;
  const int64_t base = score->GetBaseFanWinnings(fan, win.kongMultiplier);
  const int64_t withKongs = score->GetBaseFanKongMultiplierWinnings(fan);

  Get("Overall Summary").SetActive(true);
  ColorAmounts(*this, *score);
  TweenPresets::HideAllChildren(Get("Overall Summary/Header"));
  TweenPresets::HideAllChildren(Get("Overall Summary/Container"));
  SlamMultiplier("@Fan", fan);
  co_await Seconds(0.1);

  Get<ui::NumberRoller>("@FanWinnings")->SetValue(static_cast<double>(base), false);
  TweenPresets::SlamIn(Get("Fan Win"), 2, SLAM);
  PlaySound("CoinsQuick");
  co_await Seconds(0.25);

  SlamMultiplier("@Kong", win.kongMultiplier);
  co_await Seconds(SLAM);
  // A multiplier of 1 is still slammed in as x1, but the amount has nothing to gain, so the roll
  // and its pause are skipped.
  if (win.kongMultiplier >= 2) {
    RollAmount(*this, "@FanWinnings", base, withKongs, ROLL);
    FloatAmount(*this, "@KongPositiveValue", Difference(withKongs, base), FLOAT_DISTANCE, FLOAT_SECONDS);
    PlaySound("CoinsQuick");
    PopAmount(*this, "@FanWinnings");
    co_await Seconds(0.25);
  }

  // Below 2 the step ends without showing the fan multiplier, and the amount stays where the kong
  // stage left it.
  if (win.prompt->promptFanMultiplier < 2) co_return;
  SlamMultiplier("@FanMultiplier", win.prompt->promptFanMultiplier);
  co_await Seconds(SLAM);
  FloatAmount(*this, "@FanPositiveValue", Difference(score->matchPlayerFanWinnings, withKongs), FLOAT_DISTANCE,
              FLOAT_SECONDS);
  RollAmount(*this, "@FanWinnings", withKongs, score->matchPlayerFanWinnings, ROLL);
  PlaySound("CoinsQuick");
  co_await Seconds(0.25);
}

Routine ResultsScreen::ShowTotal(Win win) {
  const auto score = ScoreOf(*win.winner);
  for (const auto& panel : OtherPanels()) {
    // Started and not awaited, so the side panels roll while the winner's own lines play below.
    StartRoutine(panel->AnimatePlayerStats(win.prompt->promptTotalFan, ROLL, DELAY, SLAM, IsPrivateRoom()));
  }
  // Zero with the present constants. It lines the winner up with the panels: they wait DELAY
  // before their kong roll, and the winner spends SLAM of that on its slam, so both roll at 0.15
  // seconds and reach the final total at 0.5. With a fan of 0 the panels skip that delay and run
  // 0.15 seconds ahead.
  co_await Seconds(DELAY - SLAM);

  // A line is blank until its roll starts, and does not show the last match's amount.
  Get("@KongWinnings").SetText("");
  TweenPresets::SlamIn(Get("Kong Win"), 2, SLAM);
  Punch();
  co_await Seconds(SLAM);
  RollAmount(*this, "@KongWinnings", 0, score->matchPlayerKongWinnings, ROLL);
  PlaySound("QuickCoins");
  co_await Seconds(ROLL);

  Get("@FinalWinnings").SetText("");
  TweenPresets::SlamIn(Get("Final Win"), 2, SLAM);
  Punch();
  co_await Seconds(SLAM);
  RollAmount(*this, "@FinalWinnings", 0, TotalBeforeTax(*score), ROLL);
  PlaySound("CoinsCollect");
  // Twice the roll time, as in the panels, so the tax step does not start on the same label before
  // this roll has ended.
  co_await Seconds(2 * ROLL);
}

// Takes over the total that ShowTotal left at the amount before tax. The tax stage is skipped in a
// private room; the boost stage depends only on the winner's boost winnings.
Routine ResultsScreen::ShowTaxAndBoost(Shared<model::MatchPlayer> winner) {
  const auto score = ScoreOf(*winner);
  const auto rollTotal = [this](int64_t from, int64_t to) {
    RollAmount(*this, "@FinalWinnings", from, to, ROLL);
    PlaySound("CoinsQuick");
    PopAmount(*this, "@FinalWinnings");
  };

  if (!IsPrivateRoom()) {
    // Without a lobby only the tax line and its pause are dropped; the deduction still floats and
    // the total still rolls down.
    if (GameNetwork::Instance()->lobby) {
      ShowTax(*this, TAX_AMOUNT);
      co_await Seconds(0.2);
    }
    FloatAmount(*this, "@NegativeValue", score->matchPlayerTaxedWinnings, -FLOAT_DISTANCE, FLOAT_SECONDS);
    co_await Seconds(0.2);
    rollTotal(TotalBeforeTax(*score), TotalAfterTax(*score));
    co_await Seconds(0.5);
  }

  // Without boost winnings the figure already on show is the last one.
  if (score->matchPlayerChipBoostWinnings == 0) co_return;
  ShowChipBoost(*this, winner->matchPlayerChipBoost);
  co_await Seconds(0.1);
  FloatAmount(*this, "@PositiveValue", score->matchPlayerChipBoostWinnings, FLOAT_DISTANCE, FLOAT_SECONDS);
  co_await Seconds(0.2);
  rollTotal(TotalAfterTax(*score), score->matchPlayerTotalWinnings);
  co_await Seconds(0.5);
}

Routine ResultsScreen::ShowStampsAndHandOver(Win win) {
  // A tournament gets no rating stamps, does not spare trainers, and tells the graphs of a
  // different event. The early return ensures that only one of the two events is sent.
  if (IsTournament()) {
    StampRuinedSeats(*win.lobby, false);
    co_await Seconds(2);
    engine::Graph::Broadcast("TRIGGER_TOURNAMENT_RESULT");
    co_return;
  }

  if (!IsTrainer(*win.winner, *win.lobby)) StampWinnerRating(*win.winner);
  for (const auto& panel : OtherPanels()) {
    const model::MatchPlayer& seat = *panel->player;
    if (IsTrainer(seat, *win.lobby)) continue;
    panel->AnimateRating(static_cast<float>(ScoreOf(seat)->matchPlayerRatingGain), seat.matchPlayerCanGainRating);
  }
  co_await Seconds(0.5);
  const bool anyRuined = StampRuinedSeats(*win.lobby, true);
  // Only a private room with no ruined seat goes on without a pause. Elsewhere the half second
  // passes even if nothing was stamped.
  co_await Seconds(IsPrivateRoom() && !anyRuined ? 0 : 0.5);
  engine::Graph::Broadcast("TRIGGER_MATCH_BONUS");
}

void ResultsScreen::StampWinnerRating(const model::MatchPlayer& winner) {
  const int64_t gain = ScoreOf(winner)->matchPlayerRatingGain;
  const Node stamp = Get("[Rating Win]");
  ChooseRatingFace(*this, static_cast<double>(gain), winner.matchPlayerCanGainRating);
  Get("[Rating Up Amount]").SetText(Format("+{0}", gain));
  ReturnAfter(TweenPresets::SlamIn(stamp, 3, 0.1f), stamp, stamp->AnchoredPosition());
}

// Looks at the two other seats and not at the winner. In a BOSS lobby no seat is examined, so the
// answer is false there.
bool ResultsScreen::StampRuinedSeats(const model::Lobby& lobby, bool spareTrainers) {
  if (CurrentLobbyType() == "BOSS") return false;
  bool anyRuined = false;
  for (const auto& panel : OtherPanels()) {
    const model::MatchPlayer& seat = *panel->player;
    // Bankrupt means that less than one chip is left after the result: 500 chips and a loss of 500
    // leave 0 and count, while 501 chips leave 1 and do not.
    const bool bankrupt = Sum(seat.matchPlayerLobbyChips, ScoreOf(seat)->matchPlayerTotalWinnings) < 1;
    const bool demoted = IsDemoted(seat);
    if (!bankrupt && !demoted) continue;
    // Set before the exemptions below, so seats in a private room and spared trainers still count
    // towards the caller's pause although they get no stamp.
    anyRuined = true;
    if (IsPrivateRoom() || (spareTrainers && IsTrainer(seat, lobby))) continue;
    panel->AnimateBankruptcyOrDemotion(bankrupt, demoted);
    Punch();
  }
  return anyRuined;
}

Routine ResultsScreen::ShowTitle(int fan) {
  // If the container is missing, only the text is skipped; the sound, the shake and the waits
  // still run.
  if (const Node title = Get(TITLE_CONTAINER)) {
    SetTranslated(GetRichText("@Title Text"), GetResultText(fan));
    TweenPresets::SlamIn(title, 5, 0.2f);
    // Follows the new text, whose size can differ from that of the last title.
    engine::RebuildLayout(*title);
  }
  PlaySound("SwordShing");
  co_await engine::NextFrame();
  co_await Seconds(0.1);
  // The header that ShowSeats slammed in goes only once the title has been on its way for a frame
  // and a tenth of a second.
  Get("@Header/Result").SetActive(false);
  ShakeResults();
  // Holds the finished screen for a second before Present opens the private room result or unlocks
  // the buttons.
  co_await Seconds(1);
}

}  // namespace tilehaven::match_screens
