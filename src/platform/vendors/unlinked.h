// The vendor services of a build that links none. They say so when they are asked, and never report a start, an ad,
// a sign-in or a price.
#pragma once

namespace tilehaven::platform {

void ProvideUnlinkedVendors();

}  // namespace tilehaven::platform
