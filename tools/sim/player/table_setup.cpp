/*
 * Brings the game to a table in four steps, to be called in the order in which they stand here.
 * The content comes first, since the hub's records are loaded from the catalog that it opens. The
 * hub that is made then carries the login and the join, both of which finish in later frames that
 * the caller has to run.
 */
#include "sim/player/table_setup.h"

#include "app/registries.h"
#include "app/waiting_screens.h"
#include "base/run_state_fwd.h"
#include "core/cosmetics/match_customizables_map.h"
#include "core/hub/game_client.h"
#include "engine/content/catalog.h"
#include "engine/registries.h"
#include "match/driver/register.h"
#include "model/messages/login_messages.h"
#include "services/localization/localizable.h"
#include "sim/driver/stage.h"
#include "ui/sprites/sprite_library.h"

namespace tilehaven::sim {

using engine::Catalog;
using services::Localizable;

void OpenContent(Stage& stage, const std::filesystem::path& folder) {
  // Before the catalog opens, so that the classes are known by the time anything is loaded from
  // it.
  app::RegisterAll(PerRun<engine::Registries>());
  PerRun<Catalog>().Open(folder);
  Localizable::RegisterAllLocalizables("localizers");
  ui::SpriteLibrary::RegisterSpriteLibraries("sprite_libraries");
  stage.RunFrames();
  Localizable::SetLanguage(Localizable::ENGLISH);
}

Handle<core::GameClient> CreateHub(Stage& stage) {
  match::ProvideMatchDriverPort();
  app::ProvideWaitingScreensPort();
  Catalog& catalog = PerRun<Catalog>();
  for (const char* label : {"asset_records", "asset_configs", "lobby_records"}) catalog.LoadAll<engine::Asset>(label);
  catalog.Load<core::MatchCustomizablesMap>("Match Customizables Map");
  stage.RunFrames();
  const Handle<core::GameClient> hub = engine::SceneObject::Create("Game Client")->Add<core::GameClient>();
  hub->SetServerVariables("game.test", 9001, 9002, "", "");
  return hub;
}

void BeginGuestLogin(const Handle<core::GameClient>& hub) {
  // The callback holds its own handle to the hub, as it runs after this function has returned. The
  // login starts only from here, once the server's status has been cached.
  const auto onStatus = [hub](const Shared<model::ResponseMessage>& status) {
    hub->CacheConfigServerStatus(status.As<model::response::ResponseServerStatus>()->responseConfigServerStatus);
    hub->DoLogin("guest-7f3a9c", "guest", "", {}, {});
  };
  hub->DoRequestServerStatus({hub.Get(), onStatus}, {});
}

void BeginJoining(core::GameClient& hub, const model::request::RequestJoinTable& request) {
  // The wishes are stored in the hub before the change of scene is asked for, as the scene itself
  // is given only its name.
  hub.CacheRequestJoinTable(request.requestLobbyNum, request.requestLobbyType, request.requestChipBoost,
                            request.requestTileSwap, request.requestRetryPromotionalExam);
  PerRun<Catalog>().LoadScene("TableGame");
}

}  // namespace tilehaven::sim
