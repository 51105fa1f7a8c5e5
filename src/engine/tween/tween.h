// A change of a value over time. Free functions start one (see pose_tweens.h, value_tweens.h and look_tweens.h) and
// return this handle, which may be dropped, kept, chained or awaited:
//
//   MoveTo(tile, slot, 0.25f).Ease(Ease::InQuad).Delay(0.1f).OnComplete(this, &Row::Settle);
//   co_await Sequence().Append(ScaleTo(badge, 1.2f, 0.1f)).AppendInterval(0.5f).Append(FadeTo(group, 0, 0.2f));
//
// A tween runs from its creation and first writes in the next animation phase. It reads its start value when its delay
// ends or its sequence reaches it, and lands exactly on its end value. It runs on an inactive target, and ends silently
// with a destroyed one. Of several that drive one property, the newest writes last.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "base/callback.h"
#include "engine/routines/waits.h"
#include "engine/tween/ease.h"

namespace tilehaven::engine {

class Timeline;

// What a tween is found by and ends with: the object for a tween of its pose, else the component.
using TweenTarget = Handle<const Tracked>;

enum class LoopMode { Restart, Yoyo };

// Every operation on an empty handle, or on a tween that has ended, does nothing.
class Tween {
 public:
  static constexpr int FOREVER = -1;

  Tween() = default;
  Tween(std::nullptr_t) {}
  explicit Tween(std::shared_ptr<Timeline> timeline) : timeline(std::move(timeline)) {}

  // Whether a tween was ever put here, running or not.
  explicit operator bool() const { return timeline != nullptr; }
  // Neither completed nor killed.
  bool IsRunning() const;
  // Of all loops, without the delay.
  float Duration() const;

  // Settings. Make them before the tween's first update, and before it goes into a sequence.

  // OutQuad unless set. A sequence has no ease.
  Tween Ease(engine::Ease ease) const;
  Tween Ease(std::function<float(float progress)> curve) const;
  Tween Delay(float seconds) const;
  Tween Loops(int count, LoopMode mode = LoopMode::Restart) const;
  // Ignores the time scale.
  Tween Unscaled(bool unscaled = true) const;
  // Gives a sequence a target, so that its callbacks and its loops end with that too.
  Tween Target(TweenTarget target) const;

  // Each replaces the earlier callback of its kind.

  // After every write.
  Tween OnUpdate(Callback<> callback) const;
  // At the end of every loop.
  Tween OnLoop(Callback<> callback) const;
  // Once, at the end; never for a tween that is killed.
  Tween OnComplete(Callback<> callback) const;
  Tween OnUpdate(auto owner, auto function) const { return OnUpdate({owner, std::move(function)}); }
  Tween OnLoop(auto owner, auto function) const { return OnLoop({owner, std::move(function)}); }
  Tween OnComplete(auto owner, auto function) const { return OnComplete({owner, std::move(function)}); }

  void Pause() const;
  void Resume() const;
  // Jumps to the end and runs the callbacks on the way, inside the call. An endless tween goes on.
  void Complete() const;
  // Ends it where it is.
  void Kill() const;
  // Ends it and puts its start value back.
  void Rewind() const;

  // Until it has ended, in whichever way.
  auto operator co_await() const {
    return Until([tween = *this] { return !tween.IsRunning(); });
  }

 private:
  friend class Sequence;

  std::shared_ptr<Timeline> timeline;
};

// Tweens, pauses and callbacks on one line of time. It runs from its creation, so fill it at once. A tween that goes in
// follows the sequence's clock from then on, and its delay counts from its place. Empty handles are passed over.
// It ends silently once the targets of all its tweens are destroyed.
class Sequence final : public Tween {
 public:
  Sequence();

  // After everything so far.
  Sequence Append(const Tween& tween) const;
  // Together with what was appended last.
  Sequence Join(const Tween& tween) const;
  Sequence Insert(float atSeconds, const Tween& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(Callback<> callback) const;
  Sequence AppendCallback(auto owner, auto function) const { return AppendCallback({owner, std::move(function)}); }
};

// These reach the target's tweens inside sequences too; the rest of such a sequence goes on.
bool IsTweening(const TweenTarget& target);
void KillTweens(const TweenTarget& target);
void CompleteTweens(const TweenTarget& target);
void RewindTweens(const TweenTarget& target);

}  // namespace tilehaven::engine
