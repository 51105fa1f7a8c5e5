// The settings of a new private room: mode, tile swaps, base bet, turn countdown and rounds, each from the options of
// the private-room lobbies, with the room-key cost of the rounds. It hands the choice on and sends nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "model/fwd.h"
#include "model/messages/private_room_messages.h"
#include "ui/screen/screen.h"

namespace tilehaven::engine {
class Toggle;
}

namespace tilehaven::match_screens {

struct PrivateRoomCreateScreenOption {
  // Also at every close.
  Callback<> onClose;
  Callback<model::request::CreateRoomOptions> onCreateRoom;
  Callback<> onInsufficientKeys;
};

class PrivateRoomCreateScreenController final
    : public ui::Screen<PrivateRoomCreateScreenController, PrivateRoomCreateScreenOption> {
  DECLARE_CLASS(PrivateRoomCreateScreenController, Screen);

  using PrivateRoomCreateScreenOption = match_screens::PrivateRoomCreateScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Private Room Create Screen";
  static void Register(engine::Registries& registries);

  void UpdateRoomOptions();
  void UpdateRoundCost();

  OrderedMap<int32_t, Shared<model::Lobby>> privateRoomLobbies;
  int32_t selectedLobbyNum = 0;
  int32_t selectedRounds = 0;
  int32_t selectedTileSwaps = 0;
  int64_t selectedCountdownTime = 0;
  int64_t selectedBaseBet = 0;
  int64_t selectedRoundCost = 0;

 private:
  // Empty for an option whose label the template keeps.
  using Labeller = std::function<std::string(int64_t)>;

  void Bind() override;

  void FillGroup(std::string_view container, const std::vector<int64_t>& values, std::function<void(int64_t)> select,
                 const Labeller& label);
  std::vector<Handle<engine::Toggle>> TogglesOf(std::string_view container) const;
  void CreateRoom();
};

}  // namespace tilehaven::match_screens
