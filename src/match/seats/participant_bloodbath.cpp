#include "match/seats/participant.h"

namespace tilehaven::match {

void Participant::HideResignedFlag() {
  if (ForfeitContainer) ForfeitContainer->SetActive(false);
}

void Participant::HideBloodbathExitBtn() {
  if (LeaveTableButton) LeaveTableButton->SetActive(false);
}

void Participant::HideBloodBathWinPrompt() {
  if (BloodBathStats) BloodBathStats->SetActive(false);
}

}  // namespace tilehaven::match
