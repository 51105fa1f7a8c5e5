/*
 * Fills the gate of one minor rank and handles its selection and its popup about losses. SetUp
 * writes the names first, then the stakes, rating, chips and access. That order matters:
 * ShowRating replaces texts that ShowStakes wrote, and ShowAccess hides or greys parts that were
 * filled before it. Selecting a gate raises its sort order, and deselecting it also closes the
 * popup.
 */
#include "screens/shell/lobby/lobby_gate.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/fields.h"
#include "base/log.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/layout/layout.h"
#include "engine/render/display.h"
#include "model/config/config_lobby.h"
#include "model/config/config_rank.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/util/dictionary_util.h"
#include "screens/shell/lobby/chip_limits.h"
#include "screens/shell/lobby/lobby_screen.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/pointer_screen.h"
#include "views/badge/rank_text.h"
#include "views/optional_child.h"
#include "views/rewards/short_amount.h"

namespace tilehaven::screens {
namespace {

using core::PlayerController;
using core::PlayerRankName;
using services::Localizable;
using views::ShortenLargeNumber;

constexpr engine::Color SHORT_OF_CHIPS{1, 101 / 255.0f, 54 / 255.0f, 1};
constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1};
constexpr std::string_view POPUP = "[Lose Info Popup Container]";
constexpr double POPUP_SECONDS = 5;

// The sign is dropped first, so a configured gain of -20 and one of 20 both read as a loss of 20.
std::string LossText(int64_t ratingGain) { return "-" + ToText(std::abs(static_cast<float>(ratingGain))); }

}  // namespace

DEFINE_CLASS(LobbyGateViewController, "Nimbra.Tilehaven.UI.LobbyGateViewController");

void LobbyGateViewController::OnCreate() {
  Base::OnCreate();
  // Must be read before SetSelected changes the order, since that method adds to this value and
  // later returns to it.
  defaultSortOrder = SortOrder();
  inheritsSortOrder = !canvas->HasOwnOrder();
  // Not at the first run, which comes after SetUp for a gate that its page has just switched on.
  Child("[Message Container]").SetActive(false);
}

void LobbyGateViewController::OnFirstRun() {
  Base::OnFirstRun();
  Child("[Lose Amount Info Button]").OnClick(this, &Self::ExplainLosses);
}

void LobbyGateViewController::SetUp(const std::string& type, int id, int major, int minor,
                                    const PlayerController& player) {
  lobbyType = type;
  lobbyId = id;
  majorRank = major;
  minorRank = minor;
  const std::optional<std::string> title = views::RankText(majorRank, minorRank);
  if (!title) return;
  Child("[Rank Name]").SetText(*title);
  Child("[Rank]").SetText(PlayerRankName::GetMinorRankName(minorRank).value());
  ShowRankIcon(PlayerRankName::GetMajorRankName(majorRank).value());
  // Comes before ShowAccess, whose lock hides the containers that this switches on.
  SetSelected(Selected);

  const auto configRanks = core::Configured<model::ConfigRank>();
  const auto lobbies = core::Configured<model::ConfigLobby>();
  const auto typeOfLobby = TryParseEnum<model::LobbyType>(lobbyType);
  const auto lobby = lobbies && typeOfLobby ? lobbies->GetLobby(*typeOfLobby, lobbyId) : nullptr;
  // The names and icon are written by now. A first SetUp that ends here leaves the gate locked, as
  // isLocked starts out true.
  if (!configRanks || !lobby) {
    return log::Warning("The gate of {0} {1} has no lobby or ranks to show", lobbyType, lobbyId);
  }
  const model::ConfigRank& ranks = *configRanks;
  ShowStakes(*lobby);
  const auto playersRank = ranks.GetRankProperties(player.Rank());
  ShowRating(player, playersRank && playersRank->rank == Rank());

  const auto properties = ranks.GetRankProperties(Rank());
  const ChipLimits lobbyLimits = ChipLimits::Of(*lobby);
  // The rank's own chip range goes before the lobby's for the label and the minimum, but
  // ShowAccess still gets its maximum from the lobby.
  const ChipLimits limits =
      properties ? ChipLimits{properties->chipsRequirement, properties->chipsToRankUp} : lobbyLimits;
  views::WriteIfPresent(Child("[Table Limit Amount]"), limits.TextFor(player.Chips()));

  const int64_t rankByChips = model::FloorEntry(ranks.configRankByChips, player.Chips()).value;
  // The chip rank is the lower of the rank earned and the rank that the chips reach. A player of
  // rank 305 with chips for 302 gets the chips bar on gate 302, and one with chips for 401 gets it
  // on 305.
  const bool isChipRank = std::min(player.Rank(), rankByChips) == Rank();
  Child("[Chips Bar]").SetActive(isChipRank);
  if (isChipRank && properties) ShowChips(player.Chips(), properties->chipsToRankUp);
  ShowAccess(player, isChipRank, limits.min, lobbyLimits.max);
}

void LobbyGateViewController::ShowStakes(const model::Lobby& lobby) {
  views::WriteIfPresent(Child("[Bet Amount]"), Format("x{0}", lobby.lobbyBaseBet));
  Child("[Win Amount]")
      .SetText(Localizable::Localize("lobby.win.label", {{"rating", Format("+{0}", lobby.lobbyWinnerRatingGain)}}));

  const std::array losses{LossText(lobby.lobbyDiscardLoserRatingGain), LossText(lobby.lobbyLoserRatingGain),
                          LossText(lobby.lobbyNonDiscarderRatingGain)};
  // The last two names look swapped, but the texts are written for them.
  Child("[Lose Amount 1]")
      .SetText(Localizable::Localize(
          "lobby.lose.label",
          {{"discarderRating", losses[0]}, {"nonDiscarderRating", losses[1]}, {"loserRating", losses[2]}}));
  constexpr std::array ORDINALS{"first", "second", "third"};
  for (size_t i = 0; i < losses.size(); ++i) {
    // Rows count from 1 and the array from 0, so losses[0] goes to "[Info Lose Amount 1]" beside
    // the text of "lose.rating.first.description".
    Child(Format("[Info Lose Amount {0}]", i + 1)).SetText(losses[i]);
    Child(Format("[Lose Amount {0} Description]", i + 1))
        .SetText(Localizable::Localize(Format("lose.rating.{0}.description", ORDINALS[i])));
  }
  Child(POPUP).SetActive(false);
}

// Runs after ShowStakes, because a gate of another rank swaps the win and lose texts written there
// for dashes.
void LobbyGateViewController::ShowRating(const PlayerController& player, bool isPlayersRank) {
  Child("[Rating Bar]").SetActive(isPlayersRank);
  if (isPlayersRank) {
    Child("[Rating]").SetText(Format("{0}/ {1}", player.Rating(), player.RatingToRankUp()));
  } else {
    Child("[Win Amount]").SetText("-");
    Child("[Lose Amount 1]").SetText("-");
  }
}

void LobbyGateViewController::ShowChips(int64_t chips, int64_t chipsToRankUp) {
  const ui::Node label = Child("[Chips]");
  // A negative target means there is nothing to reach, so the chips stand alone.
  if (chipsToRankUp < 0) {
    label.SetText(ShortenLargeNumber(chips));
    return;
  }
  // The first number is capped at the target: 12,000 chips against 10,000 read as 10,000 of
  // 10,000.
  label.SetText(ShortenLargeNumber(std::min(chips, chipsToRankUp)) + "/" + ShortenLargeNumber(chipsToRankUp));
  if (chips < chipsToRankUp) label.SetColor(SHORT_OF_CHIPS);
}

// The first case that fits decides: locked, exam in progress, the gate of the player's chip rank,
// too many chips, too few. The gate of the chip rank is therefore open without a look at either
// limit.
void LobbyGateViewController::ShowAccess(const PlayerController& player, bool isChipRank, int64_t minChips,
                                         int64_t maxChips) {
  Child("[Backing]").SetActive(false);
  SetLocked(Rank() > player.Rank());
  if (IsLocked()) return;

  // A player whose chips only reach a lower hall can still play there during an exam.
  const bool sparedByExam = isChipRank && majorRank < player.MajorRank();
  // With rank 305 and chips that reach only 201, gate 201 is the chip rank and its major 2 is
  // below 3, so it stays open during the exam.
  if (player.PromotionalExamMatches() > 0 && !sparedByExam) {
    GreyOutWithText("lobby.restriction.exam_progress", "Exam in Progress");
  } else if (isChipRank) {
    Child("[Backing]").SetActive(true);
    if (const auto animator = Get<engine::Animator>()) animator->SetTrigger("AnimateSheen");
  } else if (maxChips > 0 && maxChips < player.Chips()) {
    // A maximum of 0 or less counts as no limit here.
    GreyOutWithText("lobby.restriction.too_much_chips", "Too much chips");
  } else if (player.Chips() < minChips) {
    GreyOutWithText("lobby.restriction.insufficient_chips", "Insufficient chips");
  }
}

// Only the button to enter is disabled. The icon's clicks are left alone, so the player can still
// unfold the details.
void LobbyGateViewController::GreyOutWithText(std::string_view key, std::string_view fallback) {
  Child("[Gate Icon]").SetColor(GREY);
  Child("[Bet Container]").SetActive(false);
  Child("[Rating Container]").SetActive(false);
  Child("[Message Container]").SetActive(true);
  Child("[Error]").SetText(Localizable::Localize(key, {}, fallback));
  Child("[Enter Btn]").SetInteractable(false);
}

void LobbyGateViewController::SetSelected(bool selected) {
  Base::SetSelected(selected);
  // A base order of 4 under a parent with 10 children gives 14.
  if (selected) return SetSortOrder(defaultSortOrder + Owner().Parent()->ChildCount());
  Child(POPUP).SetActive(false);
  // A timer left running could close a popup that was opened again later before its time is up.
  routine.Stop();
  // A gate that had no order of its own goes back to inheriting one instead of being fixed at a
  // number.
  inheritsSortOrder ? canvas->InheritSortOrder() : SetSortOrder(defaultSortOrder);
}

void LobbyGateViewController::OnChosen() {
  const auto screen = LobbyScreenController::Current();
  // The pointer appears only on the lobby screen's default gate, and only when that screen was
  // rebuilt for an exam.
  if (screen && screen->IsExamRebuild() && screen->defaultLobbyGateController == this) {
    ui::PointerScreenController::Open({.referenceObject = Child("[Enter Btn]")});
  }
}

void LobbyGateViewController::ExplainLosses() {
  // The routine runs for as long as the popup is up, so further presses neither restart nor extend
  // it.
  if (routine.IsRunning()) return;
  routine = StartRoutine(ShowPopup());
  // exchange returns the old value: the first opening gets false and goes on to the layouts, and
  // later ones stop here.
  if (std::exchange(loseRatingLayoutsRebuilt, true)) return;
  for (int i = 1; i <= 3; ++i) {
    if (const ui::Node group = Child(Format("[Lose Rating Group {0}]", i))) engine::RebuildLayout(*group);
  }
  engine::RebuildLayout(*Child(POPUP));
  StartRoutine(KeepPopupOnScreen());
}

engine::Routine LobbyGateViewController::ShowPopup() {
  Child(POPUP).SetActive(true);
  co_await engine::Seconds(POPUP_SECONDS);
  Child(POPUP).SetActive(false);
}

engine::Routine LobbyGateViewController::KeepPopupOnScreen() {
  // The frames let the rebuilt layout settle before its width is read.
  for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame();
  const ui::Node popup = Child(POPUP);
  const float x = popup->Position().x;
  const float width = popup.RectTransform()->Width() * popup->WorldScale().x;
  // The test takes the full width on both sides. On a display 1000 wide, a popup at x 900 with
  // width 200 reaches 1100, so a local x of 150 becomes -150 and the popup moves to the other side
  // of its parent's origin.
  if (x + width > engine::Display::Width() || x - width < 0) {
    popup->SetLocalPosition(popup->LocalPosition() * engine::Vec3(-1, 1, 1));
  }
}

}  // namespace tilehaven::screens
