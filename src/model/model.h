// The base of every record that travels or is stored. Each field of its table travels under its own name.
//
// A record that is read from JSON starts from its default constructor, and a member that the JSON lacks must read as
// zero. So default constructors set nothing, and the defaults of a record that the client builds come from its other
// constructors or from a `Create`.
#pragma once

#include "base/reflected.h"

namespace tilehaven::model {

class Model : public Reflected {
  DECLARE_CLASS(Model, Reflected);
};

}  // namespace tilehaven::model
