// The texts of a mail that the server leaves to the client: the parameters of its title and message.
#pragma once

#include "model/fwd.h"
#include "services/localization/localizable.h"

namespace tilehaven::screens::mail_texts {

// The mail's variables, with the names of leaderboards, seasons and boss levels made readable, and the player's name.
services::ParameterList MailParameters(const model::Mail& mail);

}  // namespace tilehaven::screens::mail_texts
