#include "engine/tween/timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>

namespace tilehaven::engine {
namespace {

// Frame times are rounded, and their sum must not miss an end by a hair.
constexpr double TOLERANCE = 1e-5;
// After a long stall, older loops than these are skipped. It is even, so that a yo-yo keeps its direction.
constexpr int64_t MOST_LOOPS_AT_ONCE = 64;

void Call(const Callback<>& callback) { Guard("a tween's callback", callback); }

// Most tweens have no callback of a kind, and are told so without a call.
inline void Notify(const Callback<>& callback) {
  if (callback) Call(callback);
}

}  // namespace

void Timeline::Measure() {
  if (length <= TOLERANCE) {
    duration = 0;
  } else {
    duration = loops == Tween::FOREVER ? std::numeric_limits<double>::infinity() : length * loops;
  }
}

void Timeline::SetLength(double seconds) {
  length = seconds;
  Measure();
}

void Timeline::SetLoops(int count) {
  loops = count;
  Measure();
}

bool Timeline::IsEndless() const { return std::isinf(Duration()); }

// Part of every step, so in line.
[[gnu::always_inline]] inline void Timeline::ShowInLoop(double time, bool knownNotOrphaned) {
  if (ended) return;
  const bool backwards = loopMode == LoopMode::Yoyo && loop % 2 == 1;
  if (!knownNotOrphaned && IsOrphaned()) return End();
  // As Guard would, written out so that the tween's content stays in line.
  try {
    ShowContent(backwards ? length - time : time);
  } catch (const std::exception& error) {
    LogUncaught("a tween", error);
    End();
  }
}

// Most are tweens, final, whose content is shown without a virtual call.
[[gnu::always_inline]] inline void Timeline::ShowContent(double time) {
  if (kind == Kind::Driven) return static_cast<DrivenTimeline*>(this)->DrivenTimeline::Show(time);
  Show(time);
}

void Timeline::AdvanceAll(const List& timelines, float delta, float unscaledDelta) {
  // By index, the count taken first: a callback may add timelines.
  for (size_t i = 0, count = timelines.size(); i < count; ++i) {
    Timeline& timeline = *timelines[i];
    if (timeline.isMember) continue;
    if (!timeline.paused) {
      timeline.clock += timeline.unscaled ? unscaledDelta : delta;
      timeline.SeekInLine(timeline.clock - timeline.delay);
    } else if (timelines[i].use_count() == 1 || timeline.IsOrphaned()) {
      timeline.End();  // Nobody could resume it.
    }
  }
}

void Timeline::Seek(double time) { SeekInLine(time); }

[[gnu::always_inline]] inline void Timeline::SeekInLine(double time) {
  if (ended) return;
  if (IsOrphaned()) return End();
  if (time < -TOLERANCE) return Undo();

  const bool atEnd = time >= duration - TOLERANCE;
  time = atEnd ? duration : std::max(time, 0.0);
  if (position == time) return;
  position = time;

  // Unless loops ended on the way, nothing has run since it was found not orphaned.
  // A tween of one loop stays in its first.
  const bool looped =
      duration > 0 && !(loops == 1 && loop == 0) && GoToLoop(atEnd ? loops - 1 : static_cast<int64_t>(time / length));
  ShowInLoop(atEnd ? length : loop == 0 ? time : time - static_cast<double>(loop) * length, !looped);
  Notify(onUpdate);
  if (!atEnd) return;

  Notify(onLoop);
  const Callback<> completed = onComplete;
  // A member may have to play again when its sequence loops.
  if (!isMember) End();
  Notify(completed);
}

bool Timeline::GoToLoop(int64_t wanted) {
  if (wanted > loop) loop += (wanted - loop - 1) / MOST_LOOPS_AT_ONCE * MOST_LOOPS_AT_ONCE;
  const bool looped = loop < wanted;
  while (loop < wanted && !ended) {
    ShowInLoop(length);
    ++loop;
    Notify(onLoop);
    if (loopMode == LoopMode::Restart && !ended) UndoContent();
  }
  loop = wanted;
  return looped;
}

void Timeline::Undo() {
  if (!position || ended || IsOrphaned()) return;
  position.reset();
  loop = 0;
  UndoContent();
}

void Timeline::End() {
  ended = true;
  // They may hold this tween's own handle. Emptied one by one, the last first, so that none is copied.
  onComplete = nullptr;
  onLoop = nullptr;
  onUpdate = nullptr;
}

DrivenTimeline::DrivenTimeline(double seconds, std::unique_ptr<TweenDriver> driver)
    : Timeline(Kind::Driven), driver(std::move(driver)) {
  SetLength(seconds > 0 ? seconds : 0);
}

void DrivenTimeline::Show(double time) {
  if (!std::exchange(started, true)) driver->Start();
  const double length = Length();
  if (time >= length) return driver->Write(1);
  const auto progress = static_cast<float>(time / length);
  driver->Write(customEase ? customEase(progress) : ApplyEase(ease, progress));
}

void DrivenTimeline::UndoContent() {
  if (IsOrphaned() || !Guard("a tween", [&] { driver->Write(0); })) End();
}

void SequenceTimeline::Append(const std::shared_ptr<Timeline>& member) {
  lastAppendedAt = Length();
  Join(member);
}

void SequenceTimeline::Insert(double at, const std::shared_ptr<Timeline>& member) {
  if (HasEnded() || member->HasEnded()) return;
  if (member->isMember || member.get() == this) throw Error("a tween can be in one sequence only");
  member->isMember = true;
  member->delay += std::max(at, 0.0);
  SetLength(std::max(Length(), member->delay + member->Duration()));
  members.insert(std::ranges::upper_bound(members, member->delay, {}, &Timeline::delay), member);
}

void SequenceTimeline::AppendInterval(double seconds) {
  lastAppendedAt = Length();
  if (seconds > 0) SetLength(Length() + seconds);
}

bool SequenceTimeline::EveryMemberIsOrphaned() const {
  bool hasTweens = false;
  for (const std::shared_ptr<Timeline>& member : members) {
    if (!member->target && member->Members().empty()) continue;
    if (!member->IsOrphaned() && !(member->HasEnded() && IsEndless())) return false;
    hasTweens = true;
  }
  return hasTweens;
}

void SequenceTimeline::End() {
  Timeline::End();
  for (const std::shared_ptr<Timeline>& member : members) member->End();
}

void SequenceTimeline::Show(double time) {
  const bool backwards = time < std::exchange(shown, time);
  // By index: a callback may add members.
  for (size_t i = 0; i < members.size() && !TargetIsGone(); ++i) {
    Timeline& member = *members[backwards ? members.size() - 1 - i : i];
    member.Seek(time - member.delay);
  }
  if (IsOrphaned()) End();
}

void SequenceTimeline::UndoContent() {
  shown = 0;
  for (const std::shared_ptr<Timeline>& member : members | std::views::reverse) member->Undo();
}

}  // namespace tilehaven::engine
