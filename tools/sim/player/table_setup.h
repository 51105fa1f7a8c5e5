// The short way to a table, past the splash scene and the menus, for tests, fuzzing and measurements.
#pragma once

#include <filesystem>

#include "base/handle.h"
#include "model/messages/table_messages.h"

namespace tilehaven::core {
class GameClient;
}

namespace tilehaven::sim {

class Stage;

// Registers every class, and loads the texts, in English, and the sprite libraries.
void OpenContent(Stage& stage, const std::filesystem::path& folder);
// Loads the records that a hub needs, and makes one.
Handle<core::GameClient> CreateHub(Stage& stage);

// These two return at once. The login is over when the hub has a player.
void BeginGuestLogin(const Handle<core::GameClient>& hub);
void BeginJoining(core::GameClient& hub, const model::request::RequestJoinTable& request);

}  // namespace tilehaven::sim
