// A match at the real table against the stand-in, with values changed in what the server sends. Whatever they become,
// the client neither crashes nor hangs, and once the server is honest again a reconnection sets the table right.
//
// The first byte chooses the mode and the seed. Each five after it are one edit: how many messages pass before it, the
// value (two bytes), and what becomes of that (two bytes). Set TILEHAVEN_TEST_LOG to see the edits and the log.

#include <cstdlib>
#include <deque>
#include <iostream>
#include <limits>
#include <span>

#include "core/hub/game_client.h"
#include "match/driver/game_network.h"
#include "sim/driver/stage.h"
#include "sim/player/table_comparison.h"
#include "sim/player/table_player.h"
#include "sim/player/table_setup.h"
#include "standin/in_process_server.h"
#include "standin/mode.h"
#include "ui/dialogs/notification_screen.h"

using namespace tilehaven;

namespace {

constexpr size_t MOST_EDITS = 24;
constexpr double FRAME_SECONDS = 0.1;
// For the last edit to reach the screen, and for the next message before the table counts as idle.
constexpr double AFTERMATH_SECONDS = 8;
constexpr double IDLE_SECONDS = 40;
constexpr double RECOVERY_SECONDS = 60;

struct Edit {
  int wait;
  size_t place;
  size_t kind;
  size_t choice;
};

// A value somewhere in a message.
struct Slot {
  template <class T>
  T& As() const {
    return *static_cast<T*>(value);
  }
  template <class T>
  const T& Described() const {
    return static_cast<const T&>(*type);
  }

  const Type* type;
  void* value;
  std::string path;
};

void Collect(const Type& type, const void* value, const std::string& path, std::vector<Slot>& slots);

void CollectFields(const ClassInfo& info, const void* record, const std::string& path, std::vector<Slot>& slots) {
  for (const Field& field : info.Fields())
    Collect(*field.type, field.In(record), Format("{0}.{1}", path, field.name), slots);
}

void Collect(const Type& type, const void* value, const std::string& path, std::vector<Slot>& slots) {
  const Slot slot{&type, const_cast<void*>(value), path};
  slots.push_back(slot);
  if (type.kind == TypeKind::Record) {
    CollectFields(slot.Described<RecordType>().Class(), value, path, slots);
  } else if (type.kind == TypeKind::Nullable) {
    const auto& nullable = slot.Described<NullableType>();
    if (const void* inner = nullable.Get(value)) Collect(nullable.Inner(), inner, path, slots);
  } else if (type.kind == TypeKind::List) {
    const auto& list = slot.Described<ListType>();
    for (size_t i = 0; i < list.Size(value); ++i) Collect(list.Element(), list.At(value, i), path + "[]", slots);
  } else if (type.kind == TypeKind::Map) {
    const auto& map = slot.Described<MapType>();
    for (size_t i = 0; i < map.Size(value); ++i) Collect(map.Value(), map.ValueAt(value, i), path + "{}", slots);
  }
}

template <class T>
T Pick(size_t choice, std::initializer_list<T> values) {
  return values.begin()[choice % values.size()];
}

template <class T>
T OddNumber(size_t choice) {
  using Limits = std::numeric_limits<T>;
  return Pick<T>(choice, {0, 1, 2, 3, -1, -2, 4, 14, 85, 1'000'000, Limits::max(), Limits::lowest()});
}

// Most texts of a step name an action or a kind of meld.
std::string OddText(size_t choice) {
  const auto nameIn = [&](const auto& values) { return EnumName(values[choice / 3 % values.size()]); };
  if (choice % 3 == 0) return nameIn(EnumValues<model::MatchAction>());
  if (choice % 3 == 1) return nameIn(EnumValues<model::MeldCriteria>());
  return Pick<std::string>(choice / 3, {"", "JOKER", "SUCCESS", "{0}<b>{", std::string(500, 'W')});
}

DateTime OddDate(size_t choice, DateTime now) {
  return Pick(choice, {DateTime(), DateTime::Utc(9999, 12, 31, 23, 59), now.AddMilliseconds(-3'600'000),
                       now.AddMilliseconds(3'600'000), now.AddMilliseconds(2000)});
}

// Empties the list, or adds blank elements or copies of its first. A long row is another case than a wrong one.
void ChangeList(const Slot& slot, size_t choice) {
  const auto& list = slot.Described<ListType>();
  const bool copies = choice % 3 == 1 && list.Size(slot.value) > 0;
  if (choice % 3 == 0) return list.Clear(slot.value, 0);
  for (int left = Pick(choice / 3, {1, 1, 2, 5, 90}); left > 0; --left) {
    void* added = list.Append(slot.value);
    if (copies) list.Element().Assign(list.At(slot.value, 0), added);
  }
}

void ChangeMap(const Slot& slot, size_t choice) {
  const auto& map = slot.Described<MapType>();
  if (choice % 3 == 0) return map.Clear(slot.value);
  const bool copies = choice % 3 == 1 && map.Size(slot.value) > 0;
  void* added = map.Insert(slot.value, Pick(choice / 3, {"0", "1", "2", "3", "-1", "2147483647"}));
  if (copies) map.Value().Assign(map.ValueAt(slot.value, 0), added);
}

void Change(const Slot& slot, size_t choice, DateTime now) {
  switch (slot.type->kind) {
    case TypeKind::Bool:
      slot.As<bool>() ^= true;
      return;
    case TypeKind::Int32:
      slot.As<int32_t>() = OddNumber<int32_t>(choice);
      return;
    case TypeKind::Int64:
      slot.As<int64_t>() = OddNumber<int64_t>(choice);
      return;
    case TypeKind::Float:
      slot.As<float>() = OddNumber<float>(choice);
      return;
    case TypeKind::Double:
      slot.As<double>() = OddNumber<double>(choice);
      return;
    case TypeKind::String:
      slot.As<std::string>() = OddText(choice);
      return;
    case TypeKind::Date:
      slot.As<DateTime>() = OddDate(choice, now);
      return;
    case TypeKind::Enum:
      return slot.Described<EnumType>().Set(slot.value, static_cast<int64_t>(choice % 24));
    case TypeKind::Nullable: {
      const auto& nullable = slot.Described<NullableType>();
      if (nullable.Get(slot.value) && choice % 2 == 0) return nullable.Clear(slot.value);
      return Change({&nullable.Inner(), nullable.Emplace(slot.value)}, choice / 2, now);
    }
    case TypeKind::List:
      return ChangeList(slot, choice);
    case TypeKind::Map:
      return ChangeMap(slot, choice);
    case TypeKind::Record:
    case TypeKind::Custom:
      return;
  }
}

void Apply(const Edit& edit, model::Model& message, DateTime now) {
  std::vector<Slot> slots;
  CollectFields(message.GetClass(), AddressOf(message), std::string(message.GetClass().ShortName()), slots);
  // Tiles are most of a message, so half of the edits keep to its upper levels.
  if (edit.kind % 2 == 0) std::erase_if(slots, [](const Slot& any) { return std::ranges::count(any.path, '.') > 2; });
  const Slot slot = slots[edit.place % slots.size()];
  log::Info("Edit: {0}", slot.path);
  try {
    std::erase_if(slots, [&](const Slot& other) { return other.type != slot.type; });
    const size_t manner = edit.kind / 2 % 4;
    if (manner == 0) {
      // Another value of the same message passes more checks than an odd one does.
      slot.type->Assign(slots[edit.choice % slots.size()].value, slot.value);
    } else if (manner == 1 && slot.type->kind <= TypeKind::Date && slot.type->kind != TypeKind::String) {
      // A sum overflows only when all that goes into it is large.
      for (const Slot& alike : slots) Change(alike, edit.choice, now);
    } else {
      Change(slot, edit.choice, now);
    }
  } catch (const Error&) {
    // The key or the copy does not suit this type, and the message stays as it is.
  }
}

class Session {
 public:
  Session(uint8_t setting, std::span<const uint8_t> bytes)
      : link(stage.platform, {.seed = setting}), player(stage, setting) {
    for (; bytes.size() >= 5 && edits.size() < MOST_EDITS; bytes = bytes.subspan(5)) {
      edits.push_back({bytes[0] % 8, bytes[1] * 256u + bytes[2], bytes[3], bytes[4]});
    }
    stage.frameSeconds = FRAME_SECONDS;
    sim::OpenContent(stage, TILEHAVEN_CONTENT_DIR);
    const Handle<core::GameClient> hub = sim::CreateHub(stage);
    sim::BeginGuestLogin(hub);
    if (!stage.RunUntil([&] { return bool(hub->Player()); })) Fail("no login");
    link.onMessage = [this](const standin::Message& message) { return Alter(message); };
    sim::BeginJoining(*hub, standin::JoinRequest(static_cast<standin::Mode>(setting % 3)));
  }

  void PlayThroughEdits() {
    while (!HasLeft() && Now() - lastMessage < IDLE_SECONDS &&
           (!edits.empty() || Now() - lastEdit < AFTERMATH_SECONDS)) {
      // The player expects a sound table, and may find nothing to tap.
      if (!Guard("the player", [this] { player.Step(); })) stage.RunFrames();
    }
    edits.clear();
  }

  void CheckRecovery() {
    link.Cut();
    stage.RunSeconds(1);
    if (!stage.RunUntil([this] { return HasLeft() || IsRight(); }, RECOVERY_SECONDS)) Fail("the table stays wrong");
  }

 private:
  [[noreturn]] static void Fail(const char* what) {
    std::cerr << what << '\n';
    std::abort();
  }

  double Now() const { return stage.platform.Clock().SinceStart().TotalSeconds(); }

  standin::Fate Alter(const standin::Message& message) {
    // Edits begin with the reply that brings the match.
    if (!message.toClient || !message.overSocket || !link.server.View()) return standin::Fate::Deliver;
    lastMessage = Now();
    if (edits.empty() || edits.front().wait-- > 0) return standin::Fate::Deliver;
    do {
      Apply(edits.front(), *message.record, stage.platform.Clock().Now());
      edits.pop_front();
    } while (!edits.empty() && edits.front().wait == 0);
    lastEdit = Now();
    return standin::Fate::Alter;
  }

  // For the menu, or for a dialog that leads there.
  bool HasLeft() const {
    return lastMessage > 0 && (stage.world.SceneName() != "TableGame" || ui::NotificationScreenController::Current());
  }

  bool IsRight() const {
    const Shared<model::Match> view = link.server.View();
    return !view || view->matchEndDate || (sim::TableHasCaughtUp(*view) && sim::TableDifferences(*view).empty());
  }

  sim::Stage stage;
  standin::InProcessServer link;
  sim::TablePlayer player;
  std::deque<Edit> edits;
  double lastMessage = 0;
  double lastEdit = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::optional<log::Listener> console;
  if (std::getenv("TILEHAVEN_TEST_LOG")) {
    console.emplace([](log::Level, std::string_view text) { std::cerr << text << '\n'; });
  }
  Session session(data[0], {data + 1, size - 1});
  session.PlayThroughEdits();
  session.CheckRecovery();
  return 0;
}
