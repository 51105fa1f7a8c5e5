// Runs the started routines. Only the scene uses it: everyone else starts routines through a component.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/routines/routine.h"

namespace tilehaven::engine {

// One started routine with the routines nested in it.
struct Task : std::enable_shared_from_this<Task> {
  enum class State { Running, Finished, Failed, Stopped };

  Task(Routine routine, std::string_view ownerName);

  // Runs up to the next wait.
  void Step();
  // Only marks: the frames may be on the call stack.
  void Stop();

  State state = State::Running;
  std::optional<Routine> root;
  Routine::Frame innermost;
  Wait* wait = nullptr;              // Lives in the innermost frame.
  bool waitIsForEndOfFrame = false;  // Asked of the wait once, as it began.
  // Of a wait for a time, which most are: the scheduler reads the clock itself instead of asking the wait.
  struct Timer {
    int64_t earliestFrame;
    double deadline;
    bool unscaled;
  };
  std::optional<Timer> timer;
  std::vector<std::weak_ptr<Task>> waiters;
  std::string_view ownerName;

 private:
  friend class Scheduler;
  friend class Wait;

  // These rise whenever a routine stops or ends, and whenever one begins to wait for the end of a frame: a scheduler
  // that has swept or passed since, and found nothing left to do then, knows that there is nothing now either.
  static inline int64_t endings = 0;
  static inline int64_t endOfFrameWaits = 0;

  void ResumeIfReady(bool endOfFrame);
  bool OwnersAreAlive() const;
  void End(const std::exception_ptr& error);
};

class Scheduler {
 public:
  ~Scheduler();

  void Add(std::shared_ptr<Task> task) { tasks.push_back(std::move(task)); }
  // Few routines ever wait for the end of a frame, so that pass mostly has none to ask, and most frames end none:
  // both are told in line, once a frame each.
  void ResumeReady(bool endOfFrame) {
    const int64_t endOfFrameWaits = Task::endOfFrameWaits;
    if (!endOfFrame || endOfFrameWaits != endOfFramePassedAt) Resume(endOfFrame, endOfFrameWaits);
  }
  // Frees the frames of what has ended. No routine may be on the call stack.
  void Reap() {
    // After a sweep every listed routine runs until one stops or ends, and one started since runs too.
    if (Task::endings != sweptAt) Sweep();
  }
  size_t Count() const { return tasks.size(); }
  // Tells `FrameDue` when the earliest waiting routine can go on. One that waits for a condition is asked again at
  // every frame, and what it waits for comes in a frame or with a message, which brings one.
  void NoteDue() const;

 private:
  void Resume(bool endOfFrame, int64_t endOfFrameWaits);
  void Sweep();

  std::vector<std::shared_ptr<Task>> tasks;
  int64_t sweptAt = -1;             // The endings as the last sweep began.
  int64_t endOfFramePassedAt = -1;  // The end-of-frame waits as the last pass that left none waiting began.
};

}  // namespace tilehaven::engine
