// The stars of a won match: each of the lobby's criteria lights up or dims in turn, and then the reward for all of
// them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/match/match.h"
#include "ui/screen/screen.h"

namespace tilehaven::match_screens {

// One criterion, with the amount that it asks for.
class MatchBonusItemViewController final : public ui::UIViewController {
  DECLARE_CLASS(MatchBonusItemViewController, UIViewController);

  model::StarCriteria Criteria() const { return criteria; }
  void SetCriteria(model::StarCriteria value);
  int64_t Amount() const { return amount; }
  void SetAmount(int64_t value);

  engine::Routine Animate(bool success, float delay);

 private:
  static constexpr int64_t UNKNOWN = -1;

  void SetUp();

  model::StarCriteria criteria = model::StarCriteria::WIN_CHIPS;
  int64_t amount = UNKNOWN;
};

struct MatchBonusScreenOption {
  Callback<> onClose;
  // Above 0, it closes itself after so many seconds.
  float duration = 0;
};

class MatchBonusScreenController final : public ui::Screen<MatchBonusScreenController, MatchBonusScreenOption> {
  DECLARE_CLASS(MatchBonusScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Match Bonus Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override { CloseOn("[Background]"); }

  void PopulateBonuses(const model::MatchPlayerScore& score);
  engine::Routine Animate(Shared<model::MatchPlayerScore> score);

  engine::RoutineHandle selfDismiss;
  OrderedMap<std::string, Handle<MatchBonusItemViewController>> bonusItem;
  std::vector<Handle<engine::SceneObject>> rewardRows;
};

}  // namespace tilehaven::match_screens
