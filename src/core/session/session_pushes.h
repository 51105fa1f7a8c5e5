// Who hears what comes over the socket session. A feature adds its handlers from its own folder's Register call, as
//
//   PerRun<SessionPushes>().On<ResponseWhatsNew>([](NetworkController& session, const Shared<ResponseWhatsNew>& news) {
//     ...
//   });
//
// and the session hands each message to every handler of its class, in the order in which they were added: the order
// of the Register calls settles it between features, that of the floors in app/registries.cpp (the core's first) and
// that of the core's folders in core/register.cpp. A handler captures nothing, since it is
// added once a run and finds what it works on when it runs: adding the same one again changes nothing, as the
// registries of the tests and of the application may both be filled.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/reflected.h"
#include "base/shared.h"

namespace tilehaven::model {
class ResponseMessage;
}

namespace tilehaven::core {

class NetworkController;

class SessionPushes {
 public:
  template <class Response>
  using Handler = void (*)(NetworkController& session, const Shared<Response>& response);

  template <class Response>
  void On(Handler<Response> handler) {
    Add(Response::Class(), reinterpret_cast<Erased>(handler),
        [](Erased erased, NetworkController& session, const Shared<model::ResponseMessage>& response) {
          reinterpret_cast<Handler<Response>>(erased)(session, response.template As<Response>());
        });
  }

  // Responses of the catalogue that the session is never to hear, and why: the replies that only HTTP brings, whose
  // request's callback reads them, or a class that no server sends. One that comes all the same is a warning.
  template <class... Responses>
  void Unheard(std::string_view reason) {
    (NameUnheard(Responses::Class(), reason), ...);
  }

  // Runs the handlers of the message's class, or of its nearest base that has some; one that throws is logged, and the
  // next runs. False when none does.
  bool Hand(NetworkController& session, const Shared<model::ResponseMessage>& response) const;
  bool Hears(const ClassInfo& type) const;
  // Empty for a class that is not named unheard.
  std::string_view WhyUnheard(const ClassInfo& type) const;

 private:
  using Erased = void (*)();
  using Trampoline = void (*)(Erased handler, NetworkController& session,
                              const Shared<model::ResponseMessage>& response);
  struct Entry {
    const ClassInfo* type;
    Erased handler;
    Trampoline call;
  };

  void Add(const ClassInfo& type, Erased handler, Trampoline call);
  void NameUnheard(const ClassInfo& type, std::string_view reason);

  std::vector<Entry> entries;
  std::vector<std::pair<const ClassInfo*, std::string>> unheard;
};

}  // namespace tilehaven::core
