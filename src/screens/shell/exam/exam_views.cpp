/*
 * Works out the size of the promotion exam for the local player and draws it as orbs and
 * explanatory texts. The explanation takes its numbers from ExamSizeOfPlayer, which prefers the
 * rank's configuration to the player's record. An orb has three looks, and its setters first
 * choose one through ShowOnly and then fill in what that look needs.
 */
#include "screens/shell/exam/exam_views.h"

#include "base/fields.h"
#include "core/hub/configured.h"
#include "model/config/config_rank.h"
#include "screens/shell/local_player.h"
#include "services/localization/localizable.h"

namespace tilehaven::screens {

DEFINE_CLASS(ExamOrbViewController, "Nimbra.Tilehaven.UI.ExamOrbViewController");
DEFINE_CLASS(ExamInfoPanelItemViewController, "Nimbra.Tilehaven.UI.ExamInfoPanelItemViewController", FIELD(titleKey),
             FIELD(messageKey));

Shared<model::ConfigRank::RankProperties> ExamTerms() {
  const auto ranks = core::Configured<model::ConfigRank>();
  // Null stands for a missing configuration, and callers must test for it as ExamSizeOfPlayer
  // does.
  return ranks ? ranks->GetRankProperties(LocalPlayer()->Rank()) : nullptr;
}

ExamSize ExamSizeOfPlayer() {
  // Both numbers come from the same source, so the matches of one are never paired with the fan of
  // the other.
  if (const auto terms = ExamTerms()) return {terms->promotionalExamMatches, terms->promotionalExamFanRequired};
  return {LocalPlayer()->PromotionalExamMatches(), LocalPlayer()->PromotionalExamFanRequired()};
}

void ExamOrbViewController::SetLocked(int fanWon, bool showFan) {
  ShowOnly("[Locked]");
  Child("[Fan Earned Locked]").SetText(ToText(fanWon));
  Child("[Orb Fan Container]").SetActive(showFan);
  Child("[Lock Btn]").SetInteractable(false);
}

void ExamOrbViewController::SetCurrent(int currentFan, const Callback<>& callback) {
  ShowOnly("[Current]");
  Child("[Fan Earned]").SetText(ToText(currentFan));
  Child("[Current Btn]").OnClick(callback);
}

void ExamOrbViewController::SetAvailable(const Callback<>& callback) {
  ShowOnly("[Available]");
  Child("[Available Btn]").OnClick(callback);
}

void ExamOrbViewController::ShowOnly(std::string_view look) {
  // The three looks are set together, so an orb that changes from current to locked loses its old
  // look without a separate step.
  for (const std::string_view name : {"[Locked]", "[Current]", "[Available]"}) Child(name).SetActive(name == look);
}

void ExamInfoPanelItemViewController::OnFirstRun() {
  Base::OnFirstRun();
  const ExamSize size = ExamSizeOfPlayer();
  // The keys must match the placeholders letter for letter. With 5 matches and 8 fan, {Orb Count}
  // becomes 5 and {Required Fans} becomes 8. This happens once, in the first run, so a later
  // change of rank does not rewrite the texts.
  const services::ParameterList parameters{{"Required Fans", size.fanRequired}, {"Orb Count", size.matches}};
  Child("[title]").SetText(services::Localizable::Localize(titleKey, parameters));
  Child("[message]").SetText(services::Localizable::Localize(messageKey, parameters));
}

}  // namespace tilehaven::screens
