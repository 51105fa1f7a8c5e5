/*
 * Keeps two separate lists: handlers tied to a response class, and classes with the reason why
 * they have none. A handler is stored with its type erased, beside a trampoline that casts it back
 * before the call. Hand climbs from the message's class through its bases and stops at the first
 * one that has handlers.
 */
#include "core/session/session_pushes.h"

#include <algorithm>

#include "base/error.h"
#include "base/format.h"
#include "base/run_state.h"
#include "base/type_info.h"
#include "model/codec/response_message.h"

namespace tilehaven::core {

void SessionPushes::Add(const ClassInfo& type, Erased handler, Trampoline call) {
  // The trampoline is not compared, since On makes it from the response class, which the type
  // already tells.
  const auto same = [&](const Entry& entry) { return entry.type == &type && entry.handler == handler; };
  if (std::ranges::none_of(entries, same)) entries.push_back({&type, handler, call});
}

void SessionPushes::NameUnheard(const ClassInfo& type, std::string_view reason) {
  // A reason must not be empty, as an empty one reads as not named.
  if (WhyUnheard(type).empty()) unheard.emplace_back(&type, std::string(reason));
}

bool SessionPushes::Hand(NetworkController& session, const Shared<model::ResponseMessage>& response) const {
  // If both a class and its base have handlers, a message of the derived class reaches only the
  // derived class's.
  for (const ClassInfo* type = &response->GetClass(); type; type = type->BaseClass()) {
    if (!Hears(*type)) continue;
    // Those that a handler adds hear the next message; entries are only ever appended.
    const size_t count = entries.size();
    for (size_t index = 0; index < count; ++index) {
      // Copied, because a handler may call On, and the growing vector could then move its entries
      // during the call.
      const Entry entry = entries[index];
      if (entry.type != type) continue;
      // Each feature hears the message whatever became of the others' handlers, as the listeners of an event do.
      try {
        entry.call(entry.handler, session, response);
      } catch (const std::exception& error) {
        LogUncaught(Format("a handler of {0}", type->ShortName()), error);
      }
    }
    // Tells that the class has handlers, not that they succeeded: it is true even if each of them
    // threw.
    return true;
  }
  return false;
}

bool SessionPushes::Hears(const ClassInfo& type) const {
  return std::ranges::any_of(entries, [&](const Entry& entry) { return entry.type == &type; });
}

std::string_view SessionPushes::WhyUnheard(const ClassInfo& type) const {
  // The view returned points into the stored string, so it should not be kept across a later
  // NameUnheard.
  const auto named = std::ranges::find(unheard, &type, &std::pair<const ClassInfo*, std::string>::first);
  return named == unheard.end() ? std::string_view() : std::string_view(named->second);
}

}  // namespace tilehaven::core

namespace tilehaven {
INSTANTIATE_PER_RUN(core::SessionPushes);
}  // namespace tilehaven
