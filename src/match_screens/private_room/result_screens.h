// The outcome of a private room from the round results that its table keeps: every round with each seat's wind,
// winnings and winner, with the totals and places; and, once the room is over, its winners crowned. Both fill
// themselves once and send nothing.
#pragma once

#include <cstdint>
#include <string>

#include "model/fwd.h"
#include "model/match/table.h"
#include "ui/screen/screen.h"

namespace tilehaven::views {
class PlayerAvatarFrameViewController;
}

namespace tilehaven::match_screens {

struct PrivateRoomResultScreenOption {
  // Empty: the current room.
  std::string roomCode;
  // Its close button, and again as it closes.
  Callback<> onClose;
};

struct PrivateRoomWinnerScreenOption {
  // Empty: the current room.
  std::string roomCode;
  // A tap anywhere on it, and again as it closes.
  Callback<> onClose;
};

// A seat at the head of the results, "[Player 1]" to "[Player 3]".
class PrivateRoomResultPlayerViewController final : public ui::UIViewController {
  DECLARE_CLASS(PrivateRoomResultPlayerViewController, ui::UIViewController);

  void UpdatePlayer(const Shared<model::TablePlayer>& tablePlayer);

  Handle<views::PlayerAvatarFrameViewController> avatarVC;
};

// One seat of one round.
class PrivateRoomResultMatchDetailViewController final : public ui::UIViewController {
  DECLARE_CLASS(PrivateRoomResultMatchDetailViewController, ui::UIViewController);

  void UpdateMatchResult(const model::Table::PrivateRoomPlayerResult& playerResult);
};

// One round, a copy of "[Match]".
class PrivateRoomResultMatchInfoViewController final : public ui::UIViewController {
  DECLARE_CLASS(PrivateRoomResultMatchInfoViewController, ui::UIViewController);

  void UpdateMatchResult(int roundNum, const model::Table::PrivateRoomMatchResult& result);
};

// One seat's total, "[Result Player 1]" to "[Result Player 3]".
class PrivateRoomResultMatchTotalViewController final : public ui::UIViewController {
  DECLARE_CLASS(PrivateRoomResultMatchTotalViewController, ui::UIViewController);

  void UpdateResultTotal(int rank, int64_t winnings);
};

class PrivateRoomResultScreenController final
    : public ui::Screen<PrivateRoomResultScreenController, PrivateRoomResultScreenOption> {
  DECLARE_CLASS(PrivateRoomResultScreenController, Screen);

  using PrivateRoomResultScreenOption = match_screens::PrivateRoomResultScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Private Room Results";
  static void Register(engine::Registries& registries);

  // Stores the option; the screen shows the room that it was opened with.
  void Initialize(const Option& value) override { option = value; }
  void Populate();

 private:
  void Bind() override;
};

// A seat of the winner screen, "[Player 1]" to "[Player 3]".
class PrivateRoomWinnerViewController final : public ui::UIViewController {
  DECLARE_CLASS(PrivateRoomWinnerViewController, ui::UIViewController);

  void UpdatePlayer(const Shared<model::TablePlayer>& tablePlayer, bool isWinner, int64_t winnings);

  Handle<views::PlayerAvatarFrameViewController> avatarVC;
};

class PrivateRoomWinnerScreenController final
    : public ui::Screen<PrivateRoomWinnerScreenController, PrivateRoomWinnerScreenOption> {
  DECLARE_CLASS(PrivateRoomWinnerScreenController, Screen);

  using PrivateRoomWinnerScreenOption = match_screens::PrivateRoomWinnerScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Private Room Winner Screen";
  static void Register(engine::Registries& registries);

  void Initialize(const Option& value) override { option = value; }
  void Populate();

 private:
  void Bind() override;
};

}  // namespace tilehaven::match_screens
