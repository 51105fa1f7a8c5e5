// The accessors of the run state, for units that only ask for a service or a run's state. How the state is kept stays
// in run_state.h, which only the units that compile the accessors for a type, provide a service or reset see.
#pragma once

namespace tilehaven {

// Empty when nothing was provided.
template <class T>
T* TryUse();

// Throws when nothing was provided.
template <class T>
T& Use();

// This run's one T, made on first use.
template <class T>
T& PerRun();

}  // namespace tilehaven
