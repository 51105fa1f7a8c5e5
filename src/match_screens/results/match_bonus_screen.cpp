/*
 * Fills the star screen from the lobby's criteria and the local seat's score, then reveals the
 * outcome step by step. Fill clears what an earlier opening left running, and PopulateBonuses
 * binds each known criterion to a numbered slot and builds the reward rows. Animate then walks the
 * same bonusItem map, so its keys must be the names that the score uses for the stars obtained.
 * The graph action at the top opens the screen with a duration and a closing event.
 */
#include "match_screens/results/match_bonus_screen.h"

#include <algorithm>

#include "base/text.h"
#include "engine/animation/animator.h"
#include "match/driver/game_network.h"
#include "match_screens/results/seat_figures.h"
#include "model/config/lobby.h"
#include "services/localization/localizable.h"
#include "services/sound/audio_system.h"
#include "ui/screen/screen_actions.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"
#include "views/rewards/reward_views.h"

namespace tilehaven::match_screens {

using engine::Routine;
using engine::Seconds;
using match::GameNetwork;
using views::ItemDisplayViewController;

namespace {

constexpr float SECONDS_PER_STAR = 0.5f;

class OpenMatchBonusScreen final : public ui::OpenScreen<MatchBonusScreenController> {
  DECLARE_CLASS(OpenMatchBonusScreen, OpenScreen);

  FloatParam duration;
  EventParam onClose;

 private:
  Option BuildOption() override { return {.onClose = Raises(onClose), .duration = duration.Get()}; }
};

DEFINE_CLASS(OpenMatchBonusScreen, "ZuzezorEveza.OpenMatchBonusScreen", FIELD(duration), FIELD(onClose));

void PlayPowerUp(int number, float delay) {
  services::AudioSystem::PlaySound(Format("Chinese Power Up {0}", number), 0.75f, delay);
}

}  // namespace

DEFINE_CLASS(MatchBonusItemViewController, "Nimbra.Tilehaven.UI.MatchBonusItemViewController");

// The item is drawn once both values are known. An amount of -1 means that none has been set, so a
// criterion that arrives first is only stored.
void MatchBonusItemViewController::SetCriteria(model::StarCriteria value) {
  criteria = value;
  if (amount != UNKNOWN) SetUp();
}

// WIN_CHIPS is also the initial criterion, so here it cannot be told from one not yet set, and
// nothing is drawn. An amount for WIN_CHIPS therefore appears only when SetCriteria follows.
void MatchBonusItemViewController::SetAmount(int64_t value) {
  amount = value;
  if (criteria != model::StarCriteria::WIN_CHIPS) SetUp();
}

Routine MatchBonusItemViewController::Animate(bool success, float delay) {
  co_await Seconds(delay);
  Get<engine::Animator>()->SetTrigger(success ? "Success" : "Fail");
}

void MatchBonusItemViewController::SetUp() {
  // The enum's name serves both as the end of the text key and as the sprite's name, so renaming a
  // criterion affects both lookups.
  const std::string name = EnumName(criteria);
  Child("[Text]").SetText(services::Localizable::Localize("reward." + name, {{"variable", amount}}));
  Child("[Icon]").SetImageFromSpriteLibrary("Match Bonus", name);
}

DEFINE_CLASS(MatchBonusScreenController, "ZuzezorEveza.MatchBonusScreenController");

void MatchBonusScreenController::Register(engine::Registries& registries) {
  registries.components.Add<MatchBonusItemViewController>();
  ui::AddScreen<OpenMatchBonusScreen>(registries);
}

void MatchBonusScreenController::Fill() {
  // A screen that is filled again must drop the old animation and timer first, or the earlier
  // timer would close it too soon.
  StopAllRoutines();
  selfDismiss.Stop();
  // Started ahead of the guarded part, so the screen still closes by itself when filling fails. A
  // duration of 0 sets no timer.
  if (option.duration > 0) selfDismiss = CallAfter(option.duration, [this] { Close(); });
  // It covers the result, so it must get its way out whatever the server sent: the animation starts even when the
  // filling fails.
  Guard("the star bonus", [this] {
    const auto score = ScoreOf(*GameNetwork::GetMatchPlayerMe());
    Guard("the star bonus's items", [this, &score] { PopulateBonuses(*score); });
    StartRoutine(Animate(score));
  });
}

void MatchBonusScreenController::PopulateBonuses(const model::MatchPlayerScore& score) {
  bonusItem.clear();
  for (const auto& [name, amount] : GameNetwork::Instance()->lobby->lobbyStarCriteria) {
    // A criterion of a later server has no text, no icon and no slot of its own.
    const std::optional<model::StarCriteria> criterion = TryParseEnum<model::StarCriteria>(name);
    if (!criterion) continue;
    // Slots are counted by the items already placed, so a skipped criterion leaves no gap: if the
    // second of three is unknown, the third takes "[Bonus 2]".
    const ui::Node slot = Child(Format("[Bonus {0}]", bonusItem.size() + 1));
    const auto item = slot ? slot.Get<MatchBonusItemViewController>() : nullptr;
    if (!item) continue;
    slot.SetActive(true);
    // The amount goes first, so that SetCriteria, which draws whenever an amount is known, makes
    // the final drawing with both new values.
    item->SetAmount(amount);
    item->SetCriteria(*criterion);
    bonusItem[name] = item;
  }

  // Removes the rows of an earlier filling. The list is emptied before the rows are destroyed, so
  // it keeps no handles to them.
  for (const auto& earlier : std::exchange(rewardRows, {})) earlier->DestroyNow();
  for (const Shared<model::GameCurrency>& reward : score.matchPlayerStarRewards) {
    if (!reward) continue;
    using Icons = ui::CurrencyTypeToCurrencySprite;
    rewardRows.push_back(CreateFromTemplate("[Item Bar]", "[Item Container]"));
    const auto row = rewardRows.back()->Get<ItemDisplayViewController>();
    row->SetImage(Icons::GetLibraryName(reward->currencyType),
                  Icons::GetSpriteName(reward->currencyType, reward->currencyTypeDetail));
    row->SetAmount(reward->currencyAmount);
    row->SetItemType(ToLower(reward->currencyType), "", " :");
  }
}

// The score is taken by value because the routine goes on after Fill has returned.
Routine MatchBonusScreenController::Animate(Shared<model::MatchPlayerScore> score) {
  co_await Seconds(0.5);
  int stars = 0;
  float delay = 0;
  for (const auto& [name, item] : bonusItem) {
    const bool obtained = std::ranges::count(score->matchPlayerStarsObtained, name) > 0;
    StartRoutine(item->Animate(obtained, delay));
    if (obtained) PlayPowerUp(++stars, delay);
    // Unobtained stars take up time but no sound number. With the first and third of three
    // obtained, sound 1 plays at 0 seconds and sound 2 at 1; the verdict follows at 1.5.
    delay += SECONDS_PER_STAR;
  }
  co_await Seconds(delay);

  const ui::Node verdict = Child("[Match Info]");
  // The score's own flag decides the verdict, not the count of stars above. The success sound is
  // one step above the last star's, so number 4 after three stars.
  if (score->matchPlayerAllStarsObtained) {
    PlayPowerUp(stars + 1, 0);
  } else {
    verdict.SetColor({0.5f, 0.5f, 0.5f, 1});
    for (const auto& display : Owner().FindAllInChildren<ItemDisplayViewController>()) display->Darken();
  }
  verdict.Get<engine::Animator>()->SetTrigger(score->matchPlayerAllStarsObtained ? "Success" : "Fail");
}

}  // namespace tilehaven::match_screens
