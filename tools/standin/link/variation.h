// Changes a share of the replies and pushes as they are written, within what the protocol allows: a server of another
// version, or another server, may send each of these. Drawn from a seed, so that a run repeats.
//
//   variation.Configure(ParseVariationKinds("nullitem,enum"), seed);
//   std::string sent = variation.Vary(json, response.GetClass());
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/type_info.h"
#include "platform/random.h"

namespace tilehaven::standin {

enum class VariationKind {
  Drop,       // An optional member that is null is left out.
  Section,    // A section of the configuration, or a member of one, is left out.
  Empty,      // A list is sent empty.
  NullItem,   // A null stands among the records of a list.
  Enum,       // A known name is renamed to one that the client does not know.
  EnumAdd,    // A new key in a map keyed by names, a new name in a list of them, a new record beside the known.
  NumText,    // Numbers are written as texts in free-form JSON, whose reader takes both.
  Unknown,    // A record has a member that the client does not declare.
  Reorder,    // A record's members come in another order.
  DateColon,  // The offsets of dates are written with a colon, "+08:00".
  Clock,      // The server's clock is hours off the device's.
};

// "all", or names such as "drop,enum". Throws Error for a name that is none of them.
std::vector<VariationKind> ParseVariationKinds(std::string_view names);
std::string_view NameOf(VariationKind kind);
// As ParseVariationKinds reads them: "all" for every kind.
std::string NamesOf(const std::vector<VariationKind>& kinds);

class Variation {
 public:
  // One change of a message.
  struct Note {
    VariationKind kind;
    std::string message;  // The short name of its class.
    std::string where;    // The member, as a dotted path.
    // The client may rightly show something else than the server had: a list left empty, a name it does not know.
    bool changesMeaning = false;
    // Within a match's own records: its steps, its description, its end.
    bool inMatch = false;
  };

  void Configure(std::vector<VariationKind> chosen, uint64_t seed);
  bool IsActive() const { return !kinds.empty(); }
  // How far the server's clock is off the device's, besides anything else that moves it.
  TimeSpan ClockOffset() const { return clockOffset; }

  // The JSON of a response of this class as it travels: the same text, or one with a single change.
  std::string Vary(const std::string& json, const ClassInfo& type);

  // Changes so far, the server's clock among them.
  int Count() const { return count; }
  // Of those, the ones that changed the meaning of a match's records.
  int MeaningfulInMatch() const { return meaningfulInMatch; }
  // Hears each change.
  std::function<void(const Note&)> onVary;

  // Of the messages that are changed.
  static constexpr double SHARE = 0.25;

 private:
  std::vector<VariationKind> kinds;
  std::optional<platform::SeededRandom> random;
  TimeSpan clockOffset;
  int count = 0;
  int meaningfulInMatch = 0;
};

}  // namespace tilehaven::standin
