// Lets the match driver close the menus' screens that cover the wait for a table.
#pragma once

namespace tilehaven::app {

void ProvideWaitingScreensPort();

}  // namespace tilehaven::app
