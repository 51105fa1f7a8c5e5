/*
 * Turns the variables of a mail into the named parameters that its localized title and message
 * take. One leaderboard type has a form of its own; for other mails each variable is passed on,
 * some made readable first.
 */
#include "screens/shop/mail/mail_texts.h"

#include <cstdint>

#include "base/format.h"
#include "base/text.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "model/player/mail.h"

namespace tilehaven::screens::mail_texts {

using core::Hub;
using services::Localizable;
using services::ParameterList;

ParameterList MailParameters(const model::Mail& mail) {
  ParameterList parameters;
  const auto& variables = mail.mailVariables;
  const auto text = [&](std::string_view key) { return variables.ValueOr(key).ToString(); };
  // This type passes on only the rank and the tournament, not its other variables.
  if (!variables.empty() && text("leaderboardType") == "LEADERBOARD_PREKOM") {
    if (variables.Find("rank")) parameters.emplace_back("rank", text("rank"));
    if (variables.Find("season")) {
      const std::string season = text("season");
      // The day is the part between the first and second underscore: "S3_12_A" gives "12_A" and
      // then "12".
      const auto cut = season.find('_');
      // A season without a day part shows whole.
      std::string day = cut == std::string::npos ? season : season.substr(cut + 1);
      if (const auto next = day.find('_'); next != std::string::npos) day = day.substr(0, next);
      parameters.emplace_back("tournament", Localizable::Localize("LEADERBOARD_PREKOM", {{"season", day}},
                                                                  "Day " + day + "of Zovu zi Vevov"));
    }
  } else if (!variables.empty()) {
    for (const auto& [key, value] : variables) {
      std::string shown = value.ToString();
      if (key == "leaderboardType" || key == "season") shown = Localizable::LocalizeOrKey(shown);
      // The server may send the level as a number or as its text.
      if (key == "bossLevel") {
        // The shown level is one above the sent one, so 4 reads as 5. Text that is no number stays
        // as it is, and so does the largest value, where adding one would overflow.
        if (const auto level = ParseInt64(shown); level && *level < INT64_MAX) shown = FormatNumber(*level + 1, "N0");
      }
      parameters.emplace_back(key, shown);
      if (key == "season" && variables.Find("leaderboardType")) {
        const std::string board = text("leaderboardType");
        // Type "A" with season "3" looks up "A_3", and falls back to the name of "A".
        parameters.emplace_back(
            "tournament", Localizable::Localize(board + "_" + value.ToString(), {}, Localizable::LocalizeOrKey(board)));
      }
    }
  }
  // Added for every mail, and empty without a player.
  const auto player = Hub::Current() ? Hub::Current()->Player() : nullptr;
  parameters.emplace_back("player_name", player ? player->Name() : std::string());
  return parameters;
}

}  // namespace tilehaven::screens::mail_texts
