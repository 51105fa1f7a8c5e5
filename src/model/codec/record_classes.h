// The classes that a type tag can name.
#pragma once

namespace tilehaven {
class ClassRegistry;
}

namespace tilehaven::model {

// Filled on first use, and never changed afterwards.
const ClassRegistry& RecordClasses();

}  // namespace tilehaven::model
