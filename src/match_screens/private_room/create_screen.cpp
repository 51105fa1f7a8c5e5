/*
 * Turns the configured private-room lobbies into groups of toggles and gathers the player's
 * choice. Bind ties each mode toggle to a lobby and switches the first one on; that selection runs
 * UpdateRoomOptions, which refills the other groups from the lobby. Each group in turn switches on
 * its own first toggle, so the selected fields have values before the player touches anything, and
 * the chosen rounds set the cost in keys. CreateRoom compares that cost with the player's keys and
 * hands the fields on.
 */
#include "match_screens/private_room/create_screen.h"

#include "base/format.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "engine/canvas/controls/toggle.h"
#include "match_screens/private_room/room_standing.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::match_screens {

using engine::Toggle;
using model::request::CreateRoomOptions;
using services::Localizable;
using ui::Node;

namespace {

class OpenPrivateRoomCreateScreen final : public ui::OpenScreen<PrivateRoomCreateScreenController> {
  DECLARE_CLASS(OpenPrivateRoomCreateScreen, OpenScreen);

  EventParam onClose, onCreateRoom, onInsufficientKeys;
  IntParam selectedLobbyNum, selectedRounds, selectedTileSwaps, selectedCountdownTime, selectedBaseBet;

 private:
  Option BuildOption() override {
    return {.onClose = Raises(onClose),
            .onCreateRoom = {this, &Self::OnCreateRoom},
            .onInsufficientKeys = Raises(onInsufficientKeys)};
  }

  // The two 64-bit values go into their variables as their low halves.
  void OnCreateRoom(const CreateRoomOptions& options) {
    // The variables are filled before the event is raised, so that whatever the graph runs on it
    // reads this choice and not the previous one.
    selectedLobbyNum.Set(options.lobbyNum);
    selectedRounds.Set(options.rounds);
    selectedTileSwaps.Set(options.tileSwaps);
    selectedCountdownTime.Set(static_cast<int>(options.countdownTime));
    selectedBaseBet.Set(static_cast<int>(options.baseBet));
    Raise(onCreateRoom);
  }
};

DEFINE_CLASS(OpenPrivateRoomCreateScreen, "Nimbra.Tilehaven.UI.OpenPrivateRoomCreateScreen", FIELD(onClose),
             FIELD(onCreateRoom), FIELD(onInsufficientKeys), FIELD(selectedLobbyNum), FIELD(selectedRounds),
             FIELD(selectedTileSwaps), FIELD(selectedCountdownTime), FIELD(selectedBaseBet));

template <class T>
std::vector<int64_t> Widened(const std::vector<T>& values) {
  // FillGroup works on 64-bit values, so a list of another integer type is copied over first.
  return {values.begin(), values.end()};
}

}  // namespace

DEFINE_CLASS(PrivateRoomCreateScreenController, "Nimbra.Tilehaven.UI.PrivateRoomCreateScreenController");

void PrivateRoomCreateScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenPrivateRoomCreateScreen>(registries);
}

void PrivateRoomCreateScreenController::Bind() {
  Report("[Close Btn]", &Option::onClose);
  Child("[Create Room]").OnClick(this, &Self::CreateRoom);

  const auto config = core::Configured<model::ConfigLobby>();
  // Without a configuration or a "PRIVATE_ROOM" entry no mode is bound, and the loop over the
  // extra toggles below hides them all.
  if (const auto* lobbies = config ? config->configLobbyMap.Find("PRIVATE_ROOM") : nullptr)
    privateRoomLobbies = *lobbies;

  const std::vector<Handle<Toggle>> modes = TogglesOf("[Mode Container]");
  size_t index = 0;
  for (const auto& [number, lobby] : privateRoomLobbies) {
    if (index == modes.size()) break;
    // The lobby's own number is preferred to the map key, which serves only for a null lobby.
    // UpdateRoomOptions looks the lobby up by this number, so key and number have to agree.
    const int32_t lobbyNum = lobby ? lobby->lobbyNum : number;
    modes[index++]->onValueChanged.Subscribe(this, [this, lobbyNum](bool on) {
      if (!on) return;
      selectedLobbyNum = lobbyNum;
      UpdateRoomOptions();
    });
  }
  // A mode that the configuration does not have cannot be chosen.
  for (size_t extra = index; extra < modes.size(); ++extra) modes[extra]->Owner().SetActive(false);
  for (const Handle<Toggle>& mode : modes) mode->SetOn(false);
  // Switching the first mode on after all are off makes its handler run and fill the other groups.
  // This must come after the subscriptions, and only when the first toggle stands for a lobby.
  if (!modes.empty() && index > 0) modes.front()->SetOn(true);
}

void PrivateRoomCreateScreenController::UpdateRoomOptions() {
  const Shared<model::Lobby> lobby = privateRoomLobbies.ValueOr(selectedLobbyNum);
  // An unknown lobby leaves the groups and the selected values as they were. Otherwise each group
  // below falls back to its first option, so a change of mode drops the earlier choices.
  if (!lobby) return;
  // A value below 1 gets no text: 0 leaves the caption to the template, while 3 is written as "3".
  FillGroup(
      "[Tile Swap Container]", Widened(lobby->privateRoomTileSwapsOptions),
      [this](int64_t value) { selectedTileSwaps = static_cast<int32_t>(value); },
      [](int64_t value) { return value >= 1 ? FormatNumber(value, "N0") : std::string(); });
  FillGroup(
      "[Base Bet Container]", lobby->privateRoomBaseBetOptions, [this](int64_t value) { selectedBaseBet = value; },
      [](int64_t value) { return ToText(value); });
  FillGroup(
      "[Duration Container]", lobby->privateRoomCountdownTimeOptions,
      [this](int64_t value) { selectedCountdownTime = value; }, CountdownText);
  std::vector<int64_t> rounds;
  // The numbers of rounds on offer are the keys of the cost map. The price is left out here,
  // because UpdateRoundCost asks the room controller for it.
  for (const auto& [count, cost] : lobby->privateRoomRoundsKeyCosts) rounds.push_back(count);
  FillGroup(
      "[Round Container]", rounds,
      [this](int64_t value) {
        selectedRounds = static_cast<int32_t>(value);
        UpdateRoundCost();
      },
      [](int64_t value) { return ToText(value); });
}

void PrivateRoomCreateScreenController::FillGroup(std::string_view container, const std::vector<int64_t>& values,
                                                  std::function<void(int64_t)> select, const Labeller& label) {
  // Toggle k stands for values[k]. With three toggles and the values 5 and 10, the first two are
  // shown and the third is hidden; values beyond the last toggle are not offered.
  const std::vector<Handle<Toggle>> toggles = TogglesOf(container);
  for (size_t k = 0; k < toggles.size(); ++k) {
    const Handle<Toggle>& toggle = toggles[k];
    if (k >= values.size()) {
      toggle->Owner().SetActive(false);
      continue;
    }
    const int64_t value = values[k];
    // Groups are refilled at each change of mode. Without this a toggle would also report the
    // value it stood for under the mode before.
    toggle->onValueChanged.Clear();
    toggle->onValueChanged.Subscribe(this, [select, value](bool on) {
      if (on) select(value);
    });
    // The template's own words for an option without a number, where it has them.
    const Node caption = Node(toggle->Owner()).FindChild("Label");
    const Node fixed = Node(toggle->Owner()).FindChild("None");
    const std::string text = label(value);
    if (!text.empty()) caption.SetText(text);
    // The caption is hidden only when there is no text and a "None" node can take its place.
    // Without that node it stays visible with the words it has.
    caption.SetActive(!text.empty() || !fixed);
    if (fixed) fixed.SetActive(text.empty());
    toggle->Owner().SetActive(true);
    // Off first, then on for the first toggle, so that its new handler sees a change even if the
    // toggle was on before. That call stores the group's default through select.
    toggle->SetOn(false);
    if (k == 0) toggle->SetOn(true);
  }
}

std::vector<Handle<Toggle>> PrivateRoomCreateScreenController::TogglesOf(std::string_view container) const {
  std::vector<Handle<Toggle>> toggles;
  const Node parent = Child(container);
  for (int i = 0; i < parent->ChildCount(); ++i) {
    // Children without a toggle are skipped, so a position in the result counts toggles and not
    // children.
    if (const auto toggle = parent->ChildAt(i).Get<Toggle>()) toggles.push_back(toggle);
  }
  return toggles;
}

void PrivateRoomCreateScreenController::UpdateRoundCost() {
  selectedRoundCost = Rooms()->GetRoundCost(selectedLobbyNum, selectedRounds);
  Child("[Cost]").SetText(FormatNumber(selectedRoundCost, "N0"));
}

void PrivateRoomCreateScreenController::CreateRoom() {
  // The keys are compared with the cost last shown. An equal number is enough: 3 keys pass for a
  // cost of 3, and 2 raise onInsufficientKeys instead of creating the room.
  if (core::Hub::Current()->Player()->PrivateRoomKeys() < selectedRoundCost) return option.onInsufficientKeys();
  option.onCreateRoom({.lobbyNum = selectedLobbyNum,
                       .rounds = selectedRounds,
                       .tileSwaps = selectedTileSwaps,
                       .countdownTime = selectedCountdownTime,
                       .baseBet = selectedBaseBet});
}

}  // namespace tilehaven::match_screens
