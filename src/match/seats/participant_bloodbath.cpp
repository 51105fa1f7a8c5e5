// A seat's bloodbath displays: its meter and winning tiles on the table, and its markers on the HUD.
#include <algorithm>
#include <array>

#include "base/error.h"
#include "base/text.h"
#include "core/events/event_mode_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/graph/graph.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label.h"
#include "engine/text/label_3d.h"
#include "engine/tween/pose_tweens.h"
#include "match/driver/game_network.h"
#include "match/event_theme.h"
#include "match/hud/match_ui.h"
#include "match/seats/participant_manager.h"
#include "match/steps/bloodbath_wins.h"
#include "match/steps/game_controller.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/tile_manager.h"
#include "model/config/lobby.h"
#include "model/util/saturate.h"
#include "services/localization/localizable.h"
#include "services/localization/localization_dictionary.h"
#include "ui/scene/tween_presets.h"
#include "ui/sprites/sprite_library.h"

namespace tilehaven::match {

using namespace engine;
using model::Saturate;
using model::WideInt;
using services::Localizable;
using ui::Node;

namespace {

// Shared by the slide of the meter's fill and that of the score change.
constexpr float SLIDE_SECONDS = 0.2f;
// Pure red and green are hard to read on the felt.
constexpr Color LOSS_RED{1, 0.42f, 0.36f, 1};
constexpr Color GAIN_GREEN{0.5f, 0.94f, 0.66f, 1};

// Both paths start at the root of the HUD. BindBloodBathHud appends the names of the children to
// them.
struct HudPaths {
  std::string_view seat;
  std::string_view winBanner;
};

// By client seat.
constexpr std::array<HudPaths, ParticipantManager::SEATS> HUD_PATHS{{
    {"You", "You Win Anim"},
    {"Right Player", "Right Player/They Win Anim1"},
    {"Left Player", "Left Player/They Win Anim2"},
}};

std::string Grouped(int64_t number) { return FormatNumber(number, "N0"); }

// A negative number brings its own minus, so only the plus is added here. Zero reads "+0".
std::string Signed(int64_t number) { return (number >= 0 ? "+" : "") + Grouped(number); }

// False as long as no match has begun, even if the lobby is already there.
bool InBloodBathMatch() {
  const Shared<model::Match>& match = GameNetwork::Instance()->match;
  return match && match->matchBloodBath;
}

std::string ListCombinations(const model::MatchActionPrompt& win) {
  constexpr int MOST_NAMES = 3;
  std::string lines;
  int count = 0;
  for (const auto& [name, fan] : win.promptCombos) {
    if (count > 0) lines += '\n';
    // The line break is added before this check, so the dots get a line of their own. With five
    // combinations, three names are listed and the fourth round ends the text with "..."; with
    // exactly three there are no dots.
    if (count++ == MOST_NAMES) return lines + "...";
    lines += services::LocalizationDictionary::Instance()->Translate(name);
  }
  return lines;
}

}  // namespace

// Runs with each SetBadge at a bloodbath table, so it has to bear being repeated. It needs the
// driver's lobby. A seat without a meter leaves early, and its other handles stay empty; that is
// why the displays below test their handles before use.
void Participant::SetUpBloodBathBindings() {
  maxBloodMeter = GameNetwork::Instance()->lobby->lobbyBloodBathMaxBloodMeter;
  BindVariable(PlayerBloodMeter, "Bloodmeter");
  if (!PlayerBloodMeter) return;
  BindVariable(BloodLabel, "Life Points");
  BindVariable(BloodBathScoreLabel, "Points");
  BindVariable(BloodBathReviveBloodLabel, "Revive Blood Points");
  BindVariable(SwordPanelTileRow, "HuDiscard");

  const Node meter = PlayerBloodMeter->Owner();
  RevivingLabel = meter.FindChild("@Reviving").Get<Label3D>();
  ChipsUpdateLabel = meter.FindChild("Ranking Container/@Add Points");
  if (ChipsUpdateLabel) ChipsUpdateLabel.SetActive(false);
  PlayerBloodMeterFill = meter.FindChild("Progress Bar");
  // The width of the fill is how far UpdateBloodMeter has to push it to the side for an empty
  // meter.
  if (PlayerBloodMeterFill) BloodMeterFillSpriteLength = PlayerBloodMeterFill->Get<SpriteRenderer>()->Size().x;
  BindBloodBathHud();
  entranceAnimator = meter.Get<Animator>();

  // Stays hidden until SetAutoMode shows it. In a language other than these two, neither label is
  // shown.
  ReadyHand = meter.FindChild("Ready Hand").SetActive(false);
  meter.FindChild("Ready Hand/En Label").SetActive(Localizable::Language() == Localizable::ENGLISH);
  meter.FindChild("Ready Hand/Cn Label").SetActive(Localizable::Language() == Localizable::SIMPLIFIED_CHINESE);
  // Only dress: the meter and the resigned mark that the badge draws next must not depend on it.
  Guard("the event artwork of a blood meter", [this] { ShowEventArtwork(); });
}

// `ClientSeat` must be set before this runs, since it picks the row of paths; a value outside 0 to
// 2 makes `at` throw.
void Participant::BindBloodBathHud() {
  const Handle<match::MatchUI> hud = match::MatchUI::Instance();
  const auto [seat, winBanner] = HUD_PATHS.at(ClientSeat);
  ForfeitContainer = hud->Get(Format("{0}/Forfeit Container", seat));
  BloodBathPromptFanWonLabel = hud->GetRichText(Format("{0}/Info Container/Points Container/BloodPoints", winBanner));
  BloodBathHuCombosLabel = hud->GetRichText(Format("{0}/Info Container/Combos", winBanner));

  // A later binding may find the text in mid-air, so only the first tells where it rests.
  if (!DamageCounter && (DamageCounter = hud->Get(Format("{0}/Damage Container/@BloodDamage", seat)))) {
    DamageCounterParent = DamageCounter->Parent();
    DamageCounterInitialPos = DamageCounterParent->AnchoredPosition();
  }
  // The stats panel and the exit button belong to the bottom seat. For the other seats these
  // handles stay empty, and the methods that use them do nothing.
  if (ClientSeat != 0) return;

  BloodBathStats = hud->Get("Bloodbath Stats");
  // The button is looked up only while the handle is empty, so a repeated binding does not add a
  // second click handler, which would send the broadcast twice.
  if (!LeaveTableButton && (LeaveTableButton = hud->Get("You/Exit Btn"))) {
    Node(LeaveTableButton).OnClick(this, [] { Graph::Broadcast("bloodbath.leaveTable"); });
  }
  HideBloodbathExitBtn();
}

void Participant::ShowEventArtwork() const {
  const std::string library = "Bloodbath";
  const std::string& event = GameNetwork::Instance()->lobby->lobbyEventType;
  // Without the library or an event, the pictures that the scene came with stay in place.
  if (!ui::SpriteLibrary::GetLibrary(library) || event.empty()) return;

  const bool themed = IsThemed(core::EventModeController::Get(event).Get());
  const Node meter = PlayerBloodMeter->Owner();
  const auto show = [&](std::string_view child, const std::string& picture) {
    meter.FindChild(child).SetSpriteFromSpriteLibrary(library, event + picture + (themed ? "_Themed" : ""), nullptr);
  };
  // The panel's present picture tells whether this seat uses the inverted form, so it must be read
  // before `show` replaces it.
  const Handle<SpriteRenderer> shown = meter.FindChild("Swordpanel").Get<SpriteRenderer>();
  const Shared<Sprite> panel = shown ? shown->GetSprite() : nullptr;
  const bool inverted = panel && ToLower(panel->Name()).find("invert") != std::string::npos;

  show("Progress Bar Container/Icon", "_Health_Icon");
  show("Revive Container/Icon", "_Health_Icon");
  show("Ranking Container/Icon", "_Rating_Icon");
  show("Ready Hand/Swirl", "_ReadyHand_Icon");
  show("Swordpanel", inverted ? "_Hu_Panel_Invert" : "_Hu_Panel");
}

// Brings the meter and the score to the record's values without animation. With no payer given, no
// reward flies either.
void Participant::SetUpBloodMeter(const Shared<model::MatchPlayer>& mp) {
  if (!InBloodBathMatch()) return;
  UpdateBloodMeter(mp->matchPlayerBloodBathBloodMeter, false, false);
  UpdateBloodBathScore(UnboostedWinnings(*mp), NO_PAYER, false);
}

void Participant::UpdateBloodMeter(int blood, bool isRevive, bool anim) {
  // The flag lets the first call through even if the value happens to equal the starting one, so
  // that the fill and the label are drawn at least once.
  if (blood == bloodMeter && bloodMeterInitialized) return;
  // Taken before the old value is overwritten, and from the blood as given, not as clamped. With
  // 30 on the meter and a new value of -20, the change is -50 while the meter stops at 0. The wide
  // type keeps the subtraction from overflowing.
  const int change = Saturate<int>(WideInt(blood) - bloodMeter);
  bloodMeter = std::max(0, std::min(blood, maxBloodMeter));
  if (anim) isRevive ? AnimateRevive(change) : AnimateDamage(change);

  if (PlayerBloodMeterFill) {
    const float share = maxBloodMeter > 0 ? static_cast<float>(bloodMeter) / static_cast<float>(maxBloodMeter) : 0;
    // The fill keeps its size and slides: at 50 of 200 the share is 0.25, so it sits three
    // quarters of its length to the left. A full meter gives 0, and a maximum of 0 counts as empty
    // instead of dividing by zero.
    const Vec3 place{(share - 1) * BloodMeterFillSpriteLength, 0, 0};
    // An earlier slide would go on pulling the fill to its old place.
    KillTweens(PlayerBloodMeterFill);
    if (anim) {
      MoveLocalTo(PlayerBloodMeterFill, place, SLIDE_SECONDS);
    } else {
      PlayerBloodMeterFill->SetLocalPosition(place);
    }
  }
  if (BloodLabel) BloodLabel->SetText(Grouped(bloodMeter));
  bloodMeterInitialized = true;
}

void Participant::UpdateBloodBathScore(int64_t newScore, int source, bool anim) {
  // `exchange` stores the new score and hands back the old one in a single step: from 300 to 250
  // gives -50. The stored score is updated even when nothing is animated, so the next change is
  // measured from the right value.
  const int64_t change = Saturate<int64_t>(WideInt(newScore) - std::exchange(bloodBathScore, newScore));
  if (anim && source != NO_PAYER) {
    // The payer's seat plays the payment, with this seat as the receiver. The path names the score
    // label on the meter as the place where the reward lands.
    const Handle<Participant> payer = SeatView(source);
    payer->PayPlayer(this, "Bloodmeter/Ranking Container/Points", change);
  }
  if (anim && ChipsUpdateLabel) AnimateScoreChange(change);
  if (BloodBathScoreLabel) BloodBathScoreLabel->SetText(Grouped(newScore));
}

void Participant::AnimateScoreChange(int64_t change) {
  // The last change must be back in its place, and must not hide this one early.
  scoreChange.Complete();
  const Handle<Label3D> label = ChipsUpdateLabel.Get<Label3D>();
  label->SetText(Signed(change));
  // A change of zero takes the colour of a loss.
  label->SetColor(change < 1 ? LOSS_RED : GAIN_GREEN);

  // The resting place is read after the last slide has been completed and before the label is
  // lowered for the new one.
  const Vec3 place = ChipsUpdateLabel->LocalPosition();
  ChipsUpdateLabel->SetPosition(ChipsUpdateLabel->Position() - ChipsUpdateLabel->Up() * 25.0f);
  ChipsUpdateLabel.SetActive(true);
  scoreChange = Sequence()
                    .Append(MoveLocalTo(ChipsUpdateLabel, place, SLIDE_SECONDS))
                    .AppendInterval(1.5f)
                    .AppendCallback(this, [this] { ChipsUpdateLabel.SetActive(false); });
}

void Participant::AnimateEntrance() {
  // The animator sits on this same object, so the object is made active before the trigger is set.
  if (PlayerBloodMeter) PlayerBloodMeter->Owner().SetActive(true);
  if (entranceAnimator) entranceAnimator->SetTrigger("AnimateEntrance");
}

void Participant::AnimateRevive(int valueChanged) {
  if (BloodBathReviveBloodLabel) BloodBathReviveBloodLabel->SetText("+" + Grouped(valueChanged));
  if (entranceAnimator) entranceAnimator->SetTrigger("AnimateRevive");
}

void Participant::AnimateDamage(int damageReceived) {
  if (damageReceived == 0 || !DamageCounter) return;
  // Killing the float stops it wherever it is, so the counter is put back by hand. In the other
  // order, the old float could still move it after the reset.
  damageFloat.Kill();
  RestDamageCounter();
  DamageCounter.SetText(Signed(damageReceived));
  damageFloat = ui::TweenPresets::FloatOut(DamageCounterParent->Get<CanvasGroup>(), 1, 0, 50, 0.4f, 1.5f, 1)
                    .OnComplete(this, &Participant::RestDamageCounter);
}

void Participant::RestDamageCounter() const { DamageCounterParent->SetAnchoredPosition(DamageCounterInitialPos); }

// Does nothing outside a bloodbath match or on a seat whose meter was never bound.
void Participant::SetPlayerReviving(bool isReviving) {
  if (InBloodBathMatch() && RevivingLabel) RevivingLabel->Owner().SetActive(isReviving);
}

void Participant::SetPlayerResigned(bool /*anim*/) {
  // A marker that is already up means the resignation has been shown, so a repeated call changes
  // nothing. ResyncBloodBath takes the marker down first to get past this.
  if (ForfeitContainer && ForfeitContainer->IsActive()) return;
  if (ForfeitContainer) ForfeitContainer->SetActive(true);
  // Only the bottom seat has this button, and in a private room it stays hidden.
  if (LeaveTableButton) LeaveTableButton->SetActive(GameNetwork::Instance()->lobby->lobbyType != "PRIVATE_ROOM");
  GreyHandTiles();
}

void Participant::HideResignedFlag() {
  if (ForfeitContainer) ForfeitContainer->SetActive(false);
}

void Participant::HideBloodbathExitBtn() {
  if (LeaveTableButton) LeaveTableButton->SetActive(false);
}

// Only switches the display on. A false value leaves greyed tiles and the mark as they are; the
// next SetUpBloodBathBindings hides the mark.
void Participant::SetAutoMode(bool autoMode) {
  if (!autoMode) return;
  GreyHandTiles();
  if (ReadyHand) ReadyHand.SetActive(true);
}

void Participant::GreyHandTiles() {
  // Opponents' hands are never greyed, so callers need not check whose seat it is.
  if (!IsPlayer()) return;
  for (const Handle<Tile>& tile : HandRow->TileList) tile->SetGreyed(true);
}

void Participant::SpawnBloodBathWinningTile(const Shared<model::Tile>& winningTile, bool anim) {
  if (!winningTile) return;
  // A tile ID that already lies in the row is not spawned again, so the same win may be reported
  // twice. Auto mode is switched on in either case.
  if (SwordPanelTileRow && std::ranges::count(SwordPanelTileRow->GetTileListIDs(), winningTile->tileID) == 0) {
    const Handle<Tile> tile = TileManager::Instance()->SpawnTile(SwordPanelTileRow, winningTile->tileID);
    if (anim) tile->SlamTile();
  }
  SetAutoMode(true);
}

void Participant::ClearBloodBathWinningTiles() {
  if (SwordPanelTileRow) SwordPanelTileRow->Reset();
}

void Participant::ResyncBloodBath(const Shared<model::MatchPlayer>& mp) {
  if (!mp) return;
  SetUpBloodMeter(mp);
  SetAutoMode(mp->matchPlayerBloodBathAutoMode);
  // The row must be empty before the record's tiles are added, or tiles from before the resync
  // would stay among them.
  ClearBloodBathWinningTiles();
  for (const Shared<model::Tile>& tile : mp->matchPlayerBloodBathWinningTiles) SpawnBloodBathWinningTile(tile, false);
  if (!mp->matchPlayerBloodBathResigned) return;
  // The hand is new, and a binding has hidden the way out, so a marker that is still up must not count as done.
  HideResignedFlag();
  SetPlayerResigned(false);
}

// The prompt is held by value, so it outlives the caller while the routine is suspended. The
// banner's texts are set before the win is played, and the routine ends when the table's own
// routine does.
Routine Participant::UpdateBloodBathStats(Shared<model::MatchActionPrompt> bloodbathWinPrompt) {
  if (!bloodbathWinPrompt) co_return;
  if (BloodBathPromptFanWonLabel && BloodBathHuCombosLabel) {
    BloodBathPromptFanWonLabel->SetText(Grouped(bloodbathWinPrompt->promptTotalFan));
    BloodBathHuCombosLabel->SetText(ListCombinations(*bloodbathWinPrompt));
  }
  const Handle<GameController> table = GameController::Instance();
  co_await StartRoutine(ClientSeat == 0 ? table->MyselfBloodBath_Win() : table->OpponentBloodBath_Win(ServerSeat));
}

void Participant::ShowBloodBathWinPrompt(const Shared<model::MatchActionPrompt>& matchActionPrompt, int kongMultiplier,
                                         int unresignedPlayers) {
  if (!BloodBathStats) return;
  const Node rows = Node(BloodBathStats).FindChild("Stats Container");
  // Fills in one row and returns it, so that a caller can also switch the row on or off.
  const auto show = [&](std::string_view row, const std::string& amount) {
    rows.FindChild(row).FindChild("@Amount").SetText(amount);
    return rows.FindChild(row);
  };
  const model::MatchActionPrompt& win = *matchActionPrompt;
  show("Fans Won", Grouped(win.promptBloodIncrement));
  show("Fan Win", Grouped(win.promptTotalFan));
  show("Kong Win", Grouped(kongMultiplier) + "x");
  show("Fan Multiplier", Grouped(win.promptFanMultiplier) + "x");
  // A self-drawn win is multiplied by the number of opponents still in play: with three unresigned
  // players the row reads "2x". For other wins the row is filled in but hidden.
  show("Zi Mo", Grouped(unresignedPlayers - 1) + "x").SetActive(win.promptMeldCriteria == "SELFWIN");
  show("Steal Kang", "2x").SetActive(win.promptMeldCriteria == "ROBKONGWIN");
  BloodBathStats->SetActive(true);
}

void Participant::HideBloodBathWinPrompt() {
  if (BloodBathStats) BloodBathStats->SetActive(false);
}

}  // namespace tilehaven::match
