// The shapes of the actions that read the game's state. A getter is an engine::RepeatableAction or a
// services::InstantAction that writes its outputs; a check also raises at most one event.
//
//   bool Holds() override { return Player().PromotionalExamMatches() > 0; }
//   DEFINE_GAME_ACTION(CheckPlayerInExam, ANSWERS("trueEvent", "falseEvent"));
#pragma once

#include <cstdint>

#include "core/hub/configured.h"
#include "core/hub/hub.h"
#include "engine/graph/action.h"
#include "services/instant_action.h"

#define DEFINE_GAME_ACTION(Name, ...) DEFINE_CLASS(Name, "Nimbra.Tilehaven.Actions." #Name, __VA_ARGS__)
#define ANSWERS(yesName, noName) FIELD_AS(yes, yesName), FIELD_AS(no, noName)
// For a check that answers yes by finishing.
#define ANSWERS_NO(noName) FIELD_AS(no, noName)

namespace tilehaven::actions {

using engine::BoolParam;
using engine::EventParam;
using engine::FloatParam;
using engine::IntParam;
using engine::StringParam;
using Getter = services::InstantAction;

// Chooses among any number of events.
class Choice : public engine::Action {
 protected:
  // An empty event raises nothing.
  virtual EventParam Choose() = 0;

 private:
  void OnEnter() final { Conclude(Choose()); }
};

class Check : public Choice {
 public:
  EventParam yes, no;

 protected:
  // Without what it needs, a check raises neither event.
  virtual bool CanTell() const { return true; }
  virtual bool Holds() = 0;

 private:
  EventParam Choose() final { return !CanTell() ? EventParam() : Holds() ? yes : no; }
};

// The game's state. Each is empty until there is one, and following it then throws.
namespace game {

inline Handle<core::Hub> Hub() { return core::Hub::Current(); }
Handle<core::PlayerController> Player();
Handle<core::ShopController> Shop();
Shared<model::GameConfig> Config();
Shared<model::ConfigCurrency> CurrencyConfig();

}  // namespace game

// An int variable takes the low half of a 64-bit amount.
constexpr int LowBits(int64_t amount) { return static_cast<int>(amount); }

}  // namespace tilehaven::actions
