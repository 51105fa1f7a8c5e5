/*
 * Registers the mail's fields and builds new mails, with the send date taken from the shared clock
 * service.
 */
#include "model/player/mail.h"

#include "base/fields.h"
#include "base/run_state_fwd.h"
#include "platform/clock.h"

namespace tilehaven::model {

DEFINE_CLASS(Mail, "com.qrv.mahjong.game.model.Mail", FIELD(_id), FIELD(mailPlayerID), FIELD(mailTitleDisplayID),
             FIELD(mailContentDisplayID), FIELD(mailLocTitle), FIELD(mailLocContent), FIELD(mailVariables),
             FIELD(mailSendDate), FIELD(mailExpiryDate), FIELD(mailRewards), FIELD(mailRewardsClaimed));

Shared<Mail> Mail::Create() {
  auto mail = MakeShared<Mail>();
  // The rest keeps its defaults: no expiry date, no rewards, nothing claimed.
  mail->mailSendDate = Use<platform::Clock>().Now();
  return mail;
}

}  // namespace tilehaven::model
