// The flows that a new player would meet late or never, made ready at once: an exam to take, a pre-event under way,
// a frenzy window about to open, announcements with their links. Each changes the live configuration and the record
// of the next new player, and of the latest player too once one has logged in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tilehaven::standin {

class Server;

// "everything" sets up each of the others but "tournaments", whose buttons would push the main menu's last modes out of
// view, "room", which would begin every start in a private room, and "short-pre-event", which is "pre-event" with days
// of a minute. "pre-event" goes under the plain tournament
// when "tournaments" came first. Throws `Error` for a name that is not among them.
void SetUp(Server& server, std::string_view name);
const std::vector<std::string>& SetUpNames();

}  // namespace tilehaven::standin
