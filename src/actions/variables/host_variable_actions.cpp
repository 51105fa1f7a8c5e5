/*
 * Lets a nested graph read and write the variables of the graph that hosts it, and learn who that
 * host is. One template covers both directions of copying for each supported type: it asks
 * HostTransfer for the host's value, then assigns one way or the other. The two sides must hold
 * the same type, which is checked at run time on each copy. Without a host these actions do
 * nothing.
 */
#include "actions/variables/register.h"
#include "base/log.h"
#include "engine/graph/graph.h"
#include "engine/registries.h"

namespace tilehaven::actions {
namespace {

using namespace engine;

// Copies between a parameter of a nested graph and the variable of its host that has the same type and a given name.
class HostTransfer : public RepeatableAction {
  DECLARE_CLASS(HostTransfer, RepeatableAction);
  StringParam variableName;

 protected:
  // Null when there is nothing to copy.
  Value* HostValueFor(const AnyParam& parameter) const {
    const Handle<Graph> host = GetGraph().Host();
    // An unbound parameter or a graph without a host is passed over without a warning.
    if (!parameter.IsBound() || !host) return nullptr;
    Variable* variable = host->FindVariable(variableName.Get());
    // Equal indices mean that both variants hold the same type, so the copy cannot change the type
    // of either side. A variable of another type gets the same warning as one that is missing.
    if (variable && variable->value.index() == parameter.Cell().index()) return &variable->value;
    log::Warning("Could not find variable: {0}", variableName.Get());
    return nullptr;
  }
};
DEFINE_CLASS(HostTransfer, "HostTransfer", FIELD(variableName));

// The word for each type in the actions' names.
template <class T>
constexpr std::string_view TYPE_WORD{};
// A type given to AddPairs needs its word here. The general template is empty, so without one the
// class name would end at "HostFsm".
template <>
constexpr std::string_view TYPE_WORD<bool> = "Bool";
template <>
constexpr std::string_view TYPE_WORD<Color> = "Color";
template <>
constexpr std::string_view TYPE_WORD<EnumValue> = "Enum";
template <>
constexpr std::string_view TYPE_WORD<float> = "Float";
template <>
constexpr std::string_view TYPE_WORD<Handle<SceneObject>> = "SceneObject";
template <>
constexpr std::string_view TYPE_WORD<int> = "Int";
template <>
constexpr std::string_view TYPE_WORD<ObjectValue> = "Object";
template <>
constexpr std::string_view TYPE_WORD<Quat> = "Quaternion";
template <>
constexpr std::string_view TYPE_WORD<Rect> = "Rect";
template <>
constexpr std::string_view TYPE_WORD<std::string> = "String";
template <>
constexpr std::string_view TYPE_WORD<Vec2> = "Vector2";
template <>
constexpr std::string_view TYPE_WORD<Vec3> = "Vector3";

enum class Direction { ToHost, FromHost };

template <class T, Direction DIRECTION>
class HostVariableAction final : public HostTransfer {
  DECLARE_CLASS(HostVariableAction, HostTransfer) {
    constexpr bool SETS = DIRECTION == Direction::ToHost;
    // Built once for each pair of type and direction. For int, the pair is SetHostFsmInt, whose
    // parameter appears as "setValue", and GetHostFsmInt, where the same member appears as
    // "result".
    static const ClassInfo table =
        DescribeClass<Self>(Format("Nimbra.StateMachineActions.{0}HostFsm{1}", SETS ? "Set" : "Get", TYPE_WORD<T>),
                            {FIELD_AS(parameter, SETS ? "setValue" : "result")});
    return table;
  }

 private:
  void Run() override {
    // Points into the host's own variable, so the assignment below changes the host and not a
    // copy.
    Value* hostValue = HostValueFor(parameter);
    if (!hostValue) return;
    if (DIRECTION == Direction::ToHost) {
      *hostValue = parameter.Cell();
    } else {
      parameter.Cell() = *hostValue;
    }
  }

  Param<T> parameter;
};

template <class... Types>
void AddPairs(ClassRegistry& actions) {
  // Expands the list twice, once for each direction: the twelve types below give twenty-four
  // actions.
  actions.Add<HostVariableAction<Types, Direction::ToHost>..., HostVariableAction<Types, Direction::FromHost>...>();
}

class GetHostInfo final : public RepeatableAction {
  DECLARE_CLASS(GetHostInfo, RepeatableAction);
  StringParam hostFsmName, sceneObjectName, currentStateName;
  SceneObjectParam sceneObject;

 private:
  void Run() override {
    const Handle<Graph> host = GetGraph().Host();
    // The outputs keep their earlier values when there is no host.
    if (!host) return;
    hostFsmName.Set(host->Name());
    sceneObject.Set(host->Owner());
    sceneObjectName.Set(host->Owner().Name());
    currentStateName.Set(std::string(host->StateName()));
  }
};
DEFINE_CLASS(GetHostInfo, "Nimbra.StateMachineActions.GetHostInfo", FIELD(hostFsmName), FIELD(sceneObjectName),
             FIELD_AS(sceneObject, "SceneObject"), FIELD(currentStateName));

}  // namespace

void RegisterHostVariableActions(Registries& registries) {
  AddPairs<bool, Color, EnumValue, float, Handle<SceneObject>, int, ObjectValue, Quat, Rect, std::string, Vec2, Vec3>(
      registries.actions);
  registries.actions.Add<GetHostInfo>();
}

}  // namespace tilehaven::actions
