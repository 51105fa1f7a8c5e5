/*
 * Implements the handles that callers hold, thin wrappers over a shared Timeline. New tweens and
 * sequences go to a TweenRunner, which steps them in the animation phase and then drops those that
 * ended or joined a sequence. Settings change the timeline and hand back the same handle for
 * chaining; once it has ended they are ignored. The functions that take a target search the
 * runner's list and the sequences in it, then act on what they found.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <ranges>

#include "base/run_state.h"
#include "engine/scene/frame_due.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/timeline.h"

namespace tilehaven::engine {
namespace {

// Moves the tweens that are in no sequence, oldest first.
class TweenRunner final : public Tracked {
 public:
  TweenRunner() { World::Current().On(Phase::Animation).Subscribe(this, &TweenRunner::Update); }
  ~TweenRunner() {
    // Ending drops the callbacks, which may hold handles to their own tweens and so keep them
    // alive.
    for (const std::shared_ptr<Timeline>& timeline : running) timeline->End();
  }

  std::shared_ptr<Timeline> Add(std::shared_ptr<Timeline> timeline) {
    FrameDue::Now();
    // Returned by value, as a reference into the list would dangle once another tween makes it
    // grow.
    return running.emplace_back(std::move(timeline));
  }
  const Timeline::List& Running() const { return running; }

 private:
  void Update() {
    Timeline::AdvanceAll(running, Time::Delta(), Time::UnscaledDelta());
    std::erase_if(running, [](const auto& timeline) { return timeline->isMember || timeline->HasEnded(); });
    // An endless loop is ambient motion, which may step at the slower pace; anything that ends moves at every frame.
    bool endless = false;
    for (const std::shared_ptr<Timeline>& timeline : running) {
      if (!timeline->IsEndless()) return FrameDue::Now();
      endless = true;
    }
    if (endless) FrameDue::AtNextAmbientStep();
  }

  Timeline::List running;
};

enum class Endless { Include, Skip };

void Collect(const std::shared_ptr<Timeline>& timeline, const TweenTarget& target, Endless endless,
             Timeline::List& found) {
  if (timeline->HasEnded() || (endless == Endless::Skip && timeline->IsEndless())) return;
  // A match ends the search down this branch: a sequence with this target is taken whole, without
  // its members.
  if (timeline->target == target) return found.push_back(timeline);
  for (const std::shared_ptr<Timeline>& member : timeline->Members()) Collect(member, target, endless, found);
}

// A snapshot, oldest first.
Timeline::List TimelinesOf(const TweenTarget& target, Endless endless = Endless::Include) {
  Timeline::List found;
  const TweenRunner* runner = TryUse<TweenRunner>();
  if (!runner || !target) return found;
  for (const std::shared_ptr<Timeline>& timeline : runner->Running()) {
    // A tween that joined a sequence since the last step is still listed here. Its sequence yields
    // it too, so without this check it would be found twice.
    if (!timeline->isMember) Collect(timeline, target, endless, found);
  }
  return found;
}

template <class Setting, class Value>
Tween Set(const std::shared_ptr<Timeline>& timeline, Setting Timeline::* setting, Value value) {
  if (timeline && !timeline->HasEnded()) (*timeline).*setting = std::move(value);
  return Tween(timeline);
}

SequenceTimeline& AsSequence(const std::shared_ptr<Timeline>& timeline) {
  return dynamic_cast<SequenceTimeline&>(*Shared<Timeline>(timeline));
}

}  // namespace

Tween StartTween(TweenTarget target, float seconds, std::unique_ptr<TweenDriver> driver) {
  if (!target) ThrowMissing("target of a tween");
  return Tween(PerRun<TweenRunner>().Add(std::make_shared<DrivenTimeline>(seconds, std::move(driver))))
      .Target(std::move(target));
}

bool Tween::IsRunning() const { return timeline && timeline->IsRunning(); }
// All loops together, without the delay: 0.5 seconds looped 3 times gives 1.5, and an endless
// tween gives infinity.
float Tween::Duration() const { return timeline ? static_cast<float>(timeline->Duration()) : 0; }

Tween Tween::Ease(engine::Ease ease) const { return Set(timeline, &Timeline::ease, ease); }
Tween Tween::Ease(std::function<float(float)> curve) const {
  return Set(timeline, &Timeline::customEase, std::move(curve));
}
// For a member the same field also holds its place in the sequence, so set the delay before the
// tween joins one.
Tween Tween::Delay(float seconds) const { return Set(timeline, &Timeline::delay, seconds > 0 ? seconds : 0); }
Tween Tween::Loops(int count, LoopMode mode) const {
  Set(timeline, &Timeline::loopMode, mode);
  // Goes through SetLoops so that the duration is measured anew. A count of 0 becomes 1, and a
  // negative one means forever.
  if (timeline && !timeline->HasEnded()) timeline->SetLoops(count < 0 ? FOREVER : std::max(count, 1));
  return Tween(timeline);
}
Tween Tween::Unscaled(bool unscaled) const { return Set(timeline, &Timeline::unscaled, unscaled); }
Tween Tween::Target(TweenTarget target) const { return Set(timeline, &Timeline::target, std::move(target)); }

Tween Tween::OnUpdate(Callback<> callback) const { return Set(timeline, &Timeline::onUpdate, std::move(callback)); }
Tween Tween::OnLoop(Callback<> callback) const { return Set(timeline, &Timeline::onLoop, std::move(callback)); }
Tween Tween::OnComplete(Callback<> callback) const { return Set(timeline, &Timeline::onComplete, std::move(callback)); }

// Keep a handle to a paused tween: the runner ends one that nobody else holds.
void Tween::Pause() const { Set(timeline, &Timeline::paused, true); }
void Tween::Resume() const { Set(timeline, &Timeline::paused, false); }

void Tween::Complete() const {
  // A callback may replace this handle.
  const std::shared_ptr<Timeline> held = timeline;
  if (!held || held->IsEndless()) return;
  held->Seek(held->Duration());
  // Seek ends a free tween itself but leaves a sequence's member open to play again, so the member
  // is ended here.
  held->End();
}

void Tween::Kill() const {
  // The copy keeps the timeline alive while End drops the callbacks, one of which may own this
  // very handle.
  if (const std::shared_ptr<Timeline> held = timeline) held->End();
}

void Tween::Rewind() const {
  const std::shared_ptr<Timeline> held = timeline;
  if (!held) return;
  // Undo does nothing once a timeline has ended, so it has to come first.
  held->Undo();
  held->End();
}

Sequence::Sequence() : Tween(PerRun<TweenRunner>().Add(std::make_shared<SequenceTimeline>())) {}

Sequence Sequence::Append(const Tween& tween) const {
  if (tween) AsSequence(timeline).Append(tween.timeline);
  return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
  if (tween) AsSequence(timeline).Join(tween.timeline);
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
  if (tween) AsSequence(timeline).Insert(atSeconds, tween.timeline);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  AsSequence(timeline).AppendInterval(seconds);
  return *this;
}

Sequence Sequence::AppendCallback(Callback<> callback) const {
  // A bare timeline has no length, so it completes as soon as the sequence reaches it. It is not
  // given to the runner; the sequence alone moves it.
  return Append(Tween(std::make_shared<Timeline>()).OnComplete(std::move(callback)));
}

// A member that has reached its end is not marked as ended while its sequence plays on, so being
// found is not enough.
bool IsTweening(const TweenTarget& target) { return std::ranges::any_of(TimelinesOf(target), &Timeline::IsRunning); }

void KillTweens(const TweenTarget& target) {
  for (const std::shared_ptr<Timeline>& timeline : TimelinesOf(target)) timeline->End();
}

void CompleteTweens(const TweenTarget& target) {
  for (const std::shared_ptr<Timeline>& timeline : TimelinesOf(target, Endless::Skip)) Tween(timeline).Complete();
}

void RewindTweens(const TweenTarget& target) {
  const Timeline::List timelines = TimelinesOf(target);
  // Newest first, so that the value from before them all is written last.
  for (const std::shared_ptr<Timeline>& timeline : timelines | std::views::reverse) Tween(timeline).Rewind();
}

}  // namespace tilehaven::engine
