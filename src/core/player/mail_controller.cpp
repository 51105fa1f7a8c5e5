/*
 * Keeps a sorted list, an index by id and a count of unclaimed mails in step with the player's
 * record, and sends the claims for their rewards. Both kinds of claim go through one sender, which
 * stores the rewards and then either applies the new record at once or holds it back. A held-back
 * record waits until UpdatePlayerFromCache passes it to the player controller.
 */
#include "core/player/mail_controller.h"

#include <algorithm>

#include "base/log.h"
#include "core/player/player_controller.h"
#include "model/messages/reward_messages.h"
#include "model/player/mail.h"

namespace tilehaven::core {

using model::response::ResponseClaimMail;

DEFINE_CLASS(MailController, "Nimbra.Tilehaven.Logic.MailController");

Handle<MailController> MailController::Create(Handle<PlayerController> playerController) {
  return CreateUnderHub<MailController>("Mail Controller", playerController);
}

void MailController::OnDestroy() {
  Clear();
  Base::OnDestroy();
}

// Leaves the obtained rewards and the held-back record alone, so a rebuild of the list between a
// claim and its summary does not lose them.
void MailController::Clear() {
  mails.clear();
  mailsById.clear();
  newMailCount = 0;
}

void MailController::UpdateMailList() {
  const Shared<model::Player> record = Record();
  // Without a record the old list stays, and no event is raised.
  if (!record) return;
  Clear();
  for (const auto& [key, mail] : record->playerMails) {
    if (!mail) continue;
    mails.push_back(mail);
    mailsById[mail->_id] = mail;
    newMailCount += !mail->mailRewardsClaimed;
  }
  std::ranges::stable_sort(mails, {}, [](const Shared<model::Mail>& mail) { return mail->mailSendDate; });
  NoteRebuilt();
  MailListUpdatedEvent.Raise();
}

Shared<model::Mail> MailController::GetMailById(std::string_view mailId) const {
  return mailId.empty() ? nullptr : mailsById.ValueOr(mailId);
}

void MailController::ClaimSingleMail(std::string_view mailId, Callback<> onSuccess, ErrorCallback onFailure) {
  if (!CanClaim(onFailure)) return;
  const Shared<model::Mail> mail = GetMailById(mailId);
  if (!mail) return onFailure("Cannot find the mail with the specified mailId");
  SendClaim(mail->_id, false, onSuccess, onFailure);
}

void MailController::ClaimAllMail(std::string mailGroupId, Callback<> onSuccess, ErrorCallback onFailure) {
  if (CanClaim(onFailure)) SendClaim(std::move(mailGroupId), true, onSuccess, onFailure);
}

void MailController::SendClaim(std::string id, bool holdBack, Callback<> onSuccess, ErrorCallback onFailure) {
  const auto apply = [this, holdBack](const Shared<model::ResponseMessage>& reply) {
    // The record holds the player's secrets, so the log gets a copy of the reply without it.
    ResponseClaimMail claim = *reply.As<ResponseClaimMail>();
    // Takes the player out of the copy alone; `reply` still carries it for ApplyClaim.
    const Shared<model::Player> record = std::exchange(claim.responsePlayer, nullptr);
    log::Info(claim.ToString());

    obtainedRewards = claim.responseClaimedRewards;
    if (holdBack) {
      heldBackPlayer = record;
    } else {
      ApplyClaim(reply);
    }
  };
  Claim(MakeShared<model::request::RequestClaimMail>(std::move(id)), ResponseClaimMail::Class(), Handling::AtOnce,
        {this, apply}, onSuccess, onFailure);
}

void MailController::UpdatePlayerFromCache() {
  if (!heldBackPlayer) return;
  // The slot is emptied before UpdateController runs, so a second call, even from one of its
  // listeners, finds nothing to apply.
  player->UpdateController(std::exchange(heldBackPlayer, nullptr));
  UpdateMailList();
}

}  // namespace tilehaven::core
