/*
 * Registers the mail section and its stamina mail record; the mail and countdown headers included
 * here define types that the section's header only names.
 */
#include "model/config/config_mail.h"

#include "base/fields.h"
#include "model/player/mail.h"
#include "model/time/countdown.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigMail::StaminaMailProperties, "com.qrv.mahjong.game.model.config.ConfigMail.StaminaMailProperties",
             FIELD(countdown), FIELD(mail));

DEFINE_CLASS(ConfigMail, "com.qrv.mahjong.game.model.config.ConfigMail", FIELD(configWelcomeBackMailExpiryMillis),
             FIELD(configWelcomeBackMails), FIELD(configStaminaMails));

}  // namespace tilehaven::model
