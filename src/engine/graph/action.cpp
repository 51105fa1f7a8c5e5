/*
 * Connects an action to its graph. Finishing compares entry with the state entry that the call
 * belongs to, so an outdated finish cannot end a newer visit to the same state.
 */
#include "engine/graph/action.h"

#include "engine/graph/graph.h"

namespace tilehaven::engine {

DEFINE_CLASS(Action, "Action");
DEFINE_CLASS(RepeatableAction, "RepeatableAction", FIELD(everyFrame));

void Action::Raise(const EventParam& event) { graph->Raise(event.name); }

void Action::Finish() {
  if (hookEntry.value_or(entry) != entry) return;
  finished = true;
  graph->dormant = false;
}

void Action::Conclude(const EventParam& event) {
  // Taken before the event, which may lead back into this same state; finish then belongs to the
  // old visit and does nothing.
  const Callback<> finish = FinishLater();
  Raise(event);
  finish();
}

Callback<> Action::FinishLater() {
  return {this, [this, forEntry = hookEntry.value_or(entry)] {
            if (forEntry != entry) return;
            finished = true;
            graph->dormant = false;
          }};
}

SceneObject& Action::Owner() const { return graph->Owner(); }

RoutineHandle Action::StartRoutine(Routine routine) { return graph->Carrier().StartRoutine(std::move(routine)); }

void RepeatableAction::OnEnter() {
  Run();
  if (!everyFrame) Finish();
}

}  // namespace tilehaven::engine
