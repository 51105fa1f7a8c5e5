/*
 * Fills a lobby card from the lobby that its type and id point to. RefreshLobbyInfo looks up the
 * rank text, the lobby and its display settings in turn, and stops at the first that is missing.
 * Most texts go through WriteIfPresent, so cards with different sets of children can share this
 * code.
 */
#include "screens/shell/lobby/lobby_info.h"

#include "base/fields.h"
#include "base/text.h"
#include "core/hub/configured.h"
#include "core/records/lobby_records.h"
#include "engine/canvas/controls/button.h"
#include "model/config/config_lobby.h"
#include "model/config/lobby.h"
#include "model/util/dictionary_util.h"
#include "screens/shell/lobby/chip_limits.h"
#include "screens/shell/local_player.h"
#include "services/localization/localizable.h"
#include "views/badge/rank_text.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using services::Localizable;
using views::WriteIfPresent;

// RefreshLobbyInfo reads these fields, so they must be set before the first run or be followed by
// another refresh.
DEFINE_CLASS(LobbyInfoViewController, "Nimbra.Tilehaven.UI.LobbyInfoViewController", FIELD(lobbyId), FIELD(lobbyType),
             FIELD(majorRank), FIELD(minorRank), FIELD(SkipRestrictionChecking));

void LobbyInfoViewController::OnFirstRun() {
  Base::OnFirstRun();
  RefreshLobbyInfo();
}

void LobbyInfoViewController::RefreshLobbyInfo() {
  const std::optional<std::string> rank = views::RankText(majorRank, minorRank);
  if (!rank) return;
  WriteIfPresent(Child("[Lobby Gate Name]"), *rank);

  const Shared<model::Lobby> lobby = FindLobby();
  const auto display = lobby ? core::LobbyDisplayConfig::GetConfig(lobby->lobbyDisplayID) : nullptr;
  // Stopping here also leaves the stakes, the restriction and the button's state as they were.
  if (!display) return;
  if (const ui::Node backing = Child("[Backing]")) backing.SetImage(display->LobbyBacking());
  Owner().SetName(display->LobbyName());
  // The name is put in lower case for the key, so "Gold" would look up "common.lobby.gold".
  WriteIfPresent(Child("[Lobby Name]"),
                 Localizable::Localize("common.lobby." + ToLower(display->LobbyName()), {}, "Stone"));
  ShowStakes(*lobby);
  ShowRestriction(*lobby);
}

Shared<model::Lobby> LobbyInfoViewController::FindLobby() const {
  const auto lobbies = core::Configured<model::ConfigLobby>();
  if (!lobbies) return nullptr;
  // The map is keyed by type first and then by id.
  return model::DictionaryUtil::ChainGet<Shared<model::Lobby>>(lobbies->configLobbyMap, lobbyType, lobbyId);
}

void LobbyInfoViewController::ShowStakes(const model::Lobby& lobby) {
  WriteIfPresent(Child("[Stamina Cost]"), ToText(lobby.lobbyStaminaCost));
  WriteIfPresent(Child("[Winning Multiplier Label]"), Format("x{0}", lobby.lobbyBaseBet));
  WriteIfPresent(Child("[Win Rating]"),
                 Localizable::Localize("lobby.win.label", {{"rating", Format("+{0}", lobby.lobbyWinnerRatingGain)}}));
  // The win gets its plus sign here, while the loss is passed on as configured, with whatever sign
  // it has there.
  WriteIfPresent(Child("[Lose Rating]"),
                 Localizable::Localize("lobby.lose.label", {{"rating", lobby.lobbyLoserRatingGain}}));
}

// With limits of 5,000 to 10,000, a player with 12,000 chips sees the range, the disabled overlay
// and a dead button. SkipRestrictionChecking lifts the last two but leaves the label.
void LobbyInfoViewController::ShowRestriction(const model::Lobby& lobby) {
  const ChipLimits limits = ChipLimits::Of(lobby);
  const int64_t chips = LocalPlayer()->Chips();
  WriteIfPresent(Child("[Restriction Label]"), limits.TextFor(chips));
  const bool open = SkipRestrictionChecking || limits.Admit(chips);
  views::ShowIfPresent(Child("[Disabled]"), !open);
  // The button is looked up on the card itself, and a card without one just shows its state.
  if (const auto button = Get<engine::Button>()) button->SetInteractable(open);
}

}  // namespace tilehaven::screens
