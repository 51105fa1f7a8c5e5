// The declaring half of field tables, light enough for any header. The table itself is written once, in the class's
// source file, with base/fields.h.
#pragma once

namespace tilehaven {

class ClassInfo;

// The root of classes that are found or made by name: wire records, components, assets and actions.
class Reflected {
 public:
  using Self = Reflected;

  virtual ~Reflected() = default;
  static const ClassInfo& Class();
  virtual const ClassInfo& GetClass() const = 0;
};

}  // namespace tilehaven

// Opens a class derived from Reflected, and leaves the access public. `Base` names the base class from then on.
#define DECLARE_CLASS(Name, ...)                                              \
 public:                                                                      \
  using Self = Name;                                                          \
  using Base = __VA_ARGS__;                                                   \
  const ::tilehaven::ClassInfo& GetClass() const override { return Class(); } \
  static const ::tilehaven::ClassInfo& Class()

// The same for a plain struct, which stays an aggregate.
#define DECLARE_STRUCT(Name) \
 public:                     \
  using Self = Name;         \
  using Base = void;         \
  static const ::tilehaven::ClassInfo& Class()
