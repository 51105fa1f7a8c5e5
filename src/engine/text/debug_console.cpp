/*
 * Carries log lines from whichever thread writes them to labels in a scrolling list. The listener
 * puts each line into a locked queue, and the frame hook empties that queue while the panel is
 * shown. Lines logged while it is hidden wait there, the oldest dropping out beyond the limit.
 */
#include "engine/text/debug_console.h"

#include <deque>
#include <mutex>
#include <string>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/layout/layout.h"
#include "engine/content/catalog.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"

namespace tilehaven::engine {
namespace {

constexpr size_t LONGEST_LINE = 400;
// Scrolled this close to the end, the view follows new lines.
constexpr float NEAR_END = 0.001f;

}  // namespace

// The lines that are not on show yet. Any thread may log.
struct DebugConsole::Inbox {
  struct Entry {
    log::Level level;
    std::string text;
  };

  void Add(log::Level level, std::string_view text) {
    const std::scoped_lock lock(mutex);
    entries.push_back({level, std::string(Utf16Prefix(text, LONGEST_LINE))});
    if (entries.size() > MOST_LINES) entries.pop_front();
  }

  // Leaves an empty queue behind and lets go of the lock before a label is made. A line logged
  // while labels are being built therefore reaches Add without meeting a mutex its own thread
  // holds.
  std::deque<Entry> Take() {
    const std::scoped_lock lock(mutex);
    return std::exchange(entries, {});
  }

  std::mutex mutex;
  std::deque<Entry> entries;
  // Declared last, so that it is built after the mutex and the queue its callback uses, and
  // destroyed before them.
  log::Listener listener{[this](log::Level level, std::string_view text) { Add(level, text); }};
};

DEFINE_CLASS(DebugConsole, "DebugConsole", FIELD(panel), FIELD(scroll), FIELD(line), FIELD(warningColor),
             FIELD(errorColor), METHOD(Show), METHOD(Hide));

DebugConsole::DebugConsole() = default;
// Defined here because the owning pointer needs the complete Inbox to delete it.
DebugConsole::~DebugConsole() = default;

Handle<DebugConsole> DebugConsole::Create() {
  if (Handle<DebugConsole> existing = World::Current().FindFirst<DebugConsole>()) return existing;
  return PerRun<Catalog>().LoadNow<SceneObject>(TEMPLATE_NAME)->Copy()->Get<DebugConsole>();
}

void DebugConsole::OnCreate() {
  Owner().SetName(std::string(OBJECT_NAME));
  Owner().KeepAcrossScenes();
  inbox = std::make_unique<Inbox>();
}

void DebugConsole::Show() { panel->SetActive(true); }

void DebugConsole::Hide() { panel->SetActive(false); }

bool DebugConsole::IsShown() const { return panel->IsActive(); }

void DebugConsole::OnFrame() {
  if (!IsShown()) return;
  const std::deque<Inbox::Entry> entries = inbox->Take();
  if (entries.empty()) return;

  SceneObject& list = *scroll->Content();
  // Judged before the new lines change the height. A list that fits has nowhere to scroll, so its
  // position is not relied on.
  const bool allInView = list.Get<Rectangle>()->Height() <= scroll->Area().Height();
  const bool follows = allInView || scroll->NormalizedPosition().y < NEAR_END;
  for (const Inbox::Entry& entry : entries) {
    Label& label = *line->Owner().Copy(list)->Get<Label>();
    label.SetText(entry.text);
    if (entry.level == log::Level::Warning) label.SetColor(warningColor);
    if (entry.level == log::Level::Error) label.SetColor(errorColor);
    label.Owner().SetActive(true);
  }
  while (list.ChildCount() > MOST_LINES) list.ChildAt(0).DestroyNow();
  // The new lines need their places before the scroll to 0, the end, can be worked out from the
  // list's full height.
  RebuildLayout(list);
  if (follows) scroll->SetNormalizedPosition(VERTICAL, 0);
}

}  // namespace tilehaven::engine
