// The fields through which a graph configures an action. In a graph, "$name" binds a parameter to a variable and any
// other text makes it a constant.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/graph/variable.h"

namespace tilehaven::engine {

// A parameter that takes a variable of any type. A constant is kept as its text.
class AnyParam {
 public:
  AnyParam() : AnyParam(std::string(), Binding::None) {}

  // To a variable or a constant. An unbound parameter reads as zero or empty until it is written to.
  bool IsBound() const { return binding != Binding::None; }
  bool IsVariable() const { return binding == Binding::Variable; }

  Value& Cell() const { return cell->value; }

 protected:
  enum class Binding { None, Constant, Variable };

  AnyParam(Value value, Binding binding);

 private:
  friend class GraphBuilder;

  std::shared_ptr<Variable> cell;
  Binding binding;
};

// T is a type of Value, or a named enum. A constant can be written to like a variable.
template <class T>
class Param final : public AnyParam {
  using Stored = std::conditional_t<std::is_enum_v<T>, EnumValue, T>;

 public:
  Param() : AnyParam(Store(Zero()), Binding::None) {}
  // A default that the graph may replace.
  explicit Param(T constant) : AnyParam(Store(std::move(constant)), Binding::Constant) {}

  // By value, since raising an event may change the variable.
  T Get() const {
    if constexpr (std::is_enum_v<T>) {
      const std::string& name = std::get<EnumValue>(Cell()).name;
      return name.empty() ? T{} : ParseEnum<T>(name);
    } else {
      return std::get<T>(Cell());
    }
  }
  void Set(T value) const { Cell() = Store(std::move(value)); }

 private:
  static T Zero() {
    if constexpr (std::is_same_v<T, Quat>) return NO_ROTATION;
    if constexpr (std::is_enum_v<T>) return EnumValues<T>().front();
    return T{};
  }
  static Value Store(T value) {
    if constexpr (std::is_enum_v<T>) {
      return EnumValue{EnumName(value)};
    } else {
      return Value(std::in_place_type<Stored>, std::move(value));
    }
  }
};

using BoolParam = Param<bool>;
using IntParam = Param<int>;
using FloatParam = Param<float>;
using StringParam = Param<std::string>;
using SceneObjectParam = Param<Handle<SceneObject>>;
using ObjectParam = Param<ObjectValue>;
using StringListParam = Param<std::vector<std::string>>;

// An event that an action can raise. Left unset, it raises nothing.
struct EventParam {
  explicit operator bool() const { return !name.empty(); }

  std::string name;
};

class ParamType : public Type {
 public:
  virtual AnyParam& Get(void* value) const = 0;
  virtual bool TakesAnyType() const = 0;
  // Throws when the parameter's value is not one that its action can read.
  virtual void Check(const void*) const {}

 protected:
  constexpr ParamType() : Type(TypeKind::Custom) {}
};

}  // namespace tilehaven::engine

namespace tilehaven {

template <std::derived_from<engine::AnyParam> P>
struct TypeFor<P> final : Describes<P, engine::ParamType> {
  engine::AnyParam& Get(void* value) const override { return this->Cast(value); }
  bool TakesAnyType() const override { return std::is_same_v<P, engine::AnyParam>; }
  void Check([[maybe_unused]] const void* value) const override {
    if constexpr (!std::is_same_v<P, engine::AnyParam>) this->Cast(value).Get();
  }
};

template <>
struct TypeFor<engine::EventParam> final : Describes<engine::EventParam> {
  constexpr TypeFor() : Describes(TypeKind::Custom) {}
  void Parse(std::string_view text, void* value) const override { Cast(value).name = text; }
};

}  // namespace tilehaven
