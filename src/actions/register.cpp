/*
 * Fills the engine's registries with the actions that flow graphs call by name. Each family has
 * its own function, declared in its folder's header, and a single call from here runs them one
 * after another on the same registries object. A new family needs its header included and its
 * function called here.
 */
#include "actions/register.h"

#include "actions/checks/register.h"
#include "actions/dates/register.h"
#include "actions/device/register.h"
#include "actions/remote/register.h"
#include "actions/requests/register.h"
#include "actions/server/register.h"
#include "actions/variables/register.h"
#include "engine/registries.h"

namespace tilehaven::actions {

void RegisterActions(engine::Registries& registries) {
  // Besides the actions, the registries get the name of this folder, added once for all families
  // together.
  registries.folders.push_back("actions");
  RegisterServerSelection(registries);
  RegisterCountryLookup(registries);

  RegisterLoginRequests(registries);
  RegisterProfileRequests(registries);
  RegisterRewardRequests(registries);
  RegisterTableRequests(registries);
  RegisterRoomRequests(registries);

  RegisterFocusActions(registries);
  RegisterNotificationActions(registries);
  RegisterScreenshotActions(registries);
  RegisterDeviceActions(registries);
  RegisterContentActions(registries);

  RegisterRemoteActions(registries);

  RegisterPlayerGetters(registries);
  RegisterPlayerChecks(registries);
  RegisterEventChecks(registries);
  RegisterEventConfigGetters(registries);
  RegisterExchangeIdGetters(registries);
  RegisterOfferChecks(registries);
  RegisterTableChecks(registries);

  RegisterDateActions(registries);
  RegisterHostVariableActions(registries);
  RegisterTextActions(registries);
}

}  // namespace tilehaven::actions
