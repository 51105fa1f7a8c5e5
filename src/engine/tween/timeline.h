// What lies behind a Tween handle: a stretch of time that can be moved through in both directions. By itself it is a
// mere point, as a sequence's callback is; tweens and sequences give it length and content.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/value_tweens.h"

namespace tilehaven::engine {

class Timeline {
 public:
  using List = std::vector<std::shared_ptr<Timeline>>;

  Timeline() = default;
  virtual ~Timeline() = default;

  // Kept, as every step asks for it; it changes only with the length or the loops.
  double Duration() const { return duration; }
  bool IsEndless() const;
  bool HasEnded() const { return ended; }
  bool IsRunning() const { return !ended && position != Duration() && !IsOrphaned(); }
  // Whether there is nothing left for it to act on. Not virtual: every step of every tween asks.
  bool IsOrphaned() const;
  // What plays inside it, in the order of starting.
  const List& Members() const;
  void SetLoops(int count);

  // Each that is in no sequence by its own clock, oldest first. What a callback starts waits for the next frame.
  static void AdvanceAll(const List& timelines, float delta, float unscaledDelta);
  // To a time counted from the end of its delay. A time before that undoes it.
  void Seek(double time);
  // Back to before its start, without callbacks.
  void Undo();
  virtual void End();

  std::optional<TweenTarget> target;
  Ease ease = Ease::OutQuad;
  std::function<float(float)> customEase;
  // Of a member, this includes its place in the sequence.
  double delay = 0;
  LoopMode loopMode = LoopMode::Restart;
  bool unscaled = false;
  bool paused = false;
  bool isMember = false;
  Callback<> onUpdate;
  Callback<> onLoop;
  Callback<> onComplete;

 protected:
  enum class Kind { Point, Driven, Sequence };
  explicit Timeline(Kind kind) : kind(kind) {}

  // Brings the content to a time within one loop.
  virtual void Show(double /*time*/) {}
  virtual void UndoContent() {}

  bool TargetIsGone() const { return target && !*target; }
  // Of one loop.
  void SetLength(double seconds);
  double Length() const { return length; }

 private:
  void Measure();
  // Seek, in line in every step of every tween.
  void SeekInLine(double time);
  void ShowInLoop(double time, bool knownNotOrphaned = false);
  void ShowContent(double time);
  // Whether it went past the end of a loop.
  bool GoToLoop(int64_t wanted);

  double length = 0;
  int loops = 1;
  double duration = 0;
  double clock = 0;
  std::optional<double> position;
  int64_t loop = 0;
  bool ended = false;
  const Kind kind = Kind::Point;
};

class DrivenTimeline final : public Timeline {
 public:
  DrivenTimeline(double seconds, std::unique_ptr<TweenDriver> driver);

 private:
  // Which shows a tween's content without a virtual call.
  friend class Timeline;

  void Show(double time) override;
  void UndoContent() override;

  std::unique_ptr<TweenDriver> driver;
  bool started = false;
};

class SequenceTimeline final : public Timeline {
 public:
  SequenceTimeline() : Timeline(Kind::Sequence) {}

  void Append(const std::shared_ptr<Timeline>& member);
  void Join(const std::shared_ptr<Timeline>& member) { Insert(lastAppendedAt, member); }
  void Insert(double at, const std::shared_ptr<Timeline>& member);
  void AppendInterval(double seconds);

  // Whether it has tweens and none of them has anything left to act on. In line: every step of a sequence asks twice.
  bool MembersAreOrphaned() const;
  const List& Members() const { return members; }
  void End() override;

 private:
  void Show(double time) override;
  void UndoContent() override;
  bool EveryMemberIsOrphaned() const;

  List members;
  double lastAppendedAt = 0;
  double shown = 0;
};

inline bool SequenceTimeline::MembersAreOrphaned() const {
  // Mostly the first member tells: a tween, or an empty sequence, whose target is there and which has not ended.
  if (!members.empty()) {
    const Timeline& first = *members.front();
    if (first.target && *first.target && first.Members().empty() && !first.HasEnded()) return false;
  }
  return EveryMemberIsOrphaned();
}

inline bool Timeline::IsOrphaned() const {
  return TargetIsGone() || (kind == Kind::Sequence && static_cast<const SequenceTimeline&>(*this).MembersAreOrphaned());
}

inline const Timeline::List& Timeline::Members() const {
  static const List NONE;
  return kind == Kind::Sequence ? static_cast<const SequenceTimeline&>(*this).Members() : NONE;
}

}  // namespace tilehaven::engine
