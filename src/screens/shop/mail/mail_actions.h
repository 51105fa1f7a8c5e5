// What the mail graph runs on the open mailbox once the server has answered: the claim animations and the refresh.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

void RegisterMailActions(engine::Registries& registries);

}  // namespace tilehaven::screens
