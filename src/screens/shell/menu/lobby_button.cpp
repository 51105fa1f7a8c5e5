/*
 * Registers the base class of the menu's buttons, with its order.
 */
#include "screens/shell/menu/lobby_button.h"

namespace tilehaven::screens {

DEFINE_CLASS(LobbyButtonViewController, "Nimbra.Tilehaven.UI.LobbyButtonViewController", FIELD(order));

}  // namespace tilehaven::screens
