// What build and device the client runs on, and opening a web page there.
#include <array>

#include "actions/device/register.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/registries.h"
#include "platform/device.h"
#include "services/instant_action.h"

namespace tilehaven::actions {
namespace {

using engine::BoolParam;
using engine::EventParam;
using engine::StringParam;
using services::InstantAction;

class ApplicationOpenURL final : public InstantAction {
  DECLARE_CLASS(ApplicationOpenURL, InstantAction);
  StringParam url;

 private:
  // No event reports back, so the graph does not learn whether the page was opened.
  void Run() override { Use<platform::Device>().OpenUrl(url.Get()); }
};
DEFINE_CLASS(ApplicationOpenURL, "Nimbra.Tilehaven.Actions.ApplicationOpenURL", FIELD(url));

// "major.minor.revision". One that is parsable is newer than one that is not; otherwise the numbers decide, as far as
// they could be read.
struct Version {
  // Reading stops at the first part that is no number, and what was read before it is kept.
  // "2.x.1" gives 2, 0, 0 and is not parsable; "1.2" has too few parts and leaves all three at 0.
  explicit Version(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '.');
    if (parts.size() != numbers.size()) return;
    for (size_t i = 0; i < parts.size(); ++i) {
      const std::optional<int> number = ParseInt(parts[i]);
      if (!number) return;
      numbers[i] = *number;
    }
    parsable = true;
  }

  // The members are compared in the order of their declaration, so parsable has to stay ahead of
  // numbers. "1.10.0" is newer than "1.9.9" because 10 is greater than 9, where a comparison of
  // the texts would say the opposite. "1.2" is older than "0.0.1", since only the latter is
  // parsable.
  auto operator<=>(const Version&) const = default;

  bool parsable = false;
  std::array<int, 3> numbers{};
};

class ApplicationVersionCompare final : public InstantAction {
  DECLARE_CLASS(ApplicationVersionCompare, InstantAction);
  StringParam version1, version2;
  EventParam older, equal, newer;

 private:
  void Run() override {
    // The event tells how version1 stands to version2: "1.2.0" against "1.3.0" raises older. Two
    // texts without three parts each, such as "1.2" and "7.8", both hold zeros and raise equal.
    const auto order = Version(version1.Get()) <=> Version(version2.Get());
    Raise(order < 0 ? older : order > 0 ? newer : equal);
  }
};
DEFINE_CLASS(ApplicationVersionCompare, "Nimbra.Tilehaven.Actions.ApplicationVersionCompare", FIELD(version1),
             FIELD(version2), FIELD(older), FIELD(equal), FIELD(newer));

class ApplicationCheckIfDebugBuild final : public InstantAction {
  DECLARE_CLASS(ApplicationCheckIfDebugBuild, InstantAction);
  BoolParam storeResult;
  EventParam isDebugBuildEvent, isProdBuildEvent;

 private:
  void Run() override {
    // The result is stored before the event is raised, so the next state can already read it.
    storeResult.Set(Use<platform::Device>().Info().debugBuild);
    Raise(storeResult.Get() ? isDebugBuildEvent : isProdBuildEvent);
  }
};
DEFINE_CLASS(ApplicationCheckIfDebugBuild, "Nimbra.Tilehaven.Actions.ApplicationCheckIfDebugBuild", FIELD(storeResult),
             FIELD(isDebugBuildEvent), FIELD(isProdBuildEvent));

// Every build of this client follows the graphs' Android branch.
class CheckDevicePlatform final : public InstantAction {
  DECLARE_CLASS(CheckDevicePlatform, InstantAction);
  EventParam iOS, android, others;

 private:
  // The other two events are bound for the graphs but not raised here.
  void Run() override { Raise(android); }
};
DEFINE_CLASS(CheckDevicePlatform, "Nimbra.Tilehaven.Actions.CheckDevicePlatform", FIELD(iOS), FIELD(android),
             FIELD(others));

// Answers no in every case: the parameter becomes false and falseEvent is raised, so a graph's
// editor branch is not taken.
class CheckDeviceIsEditor final : public InstantAction {
  DECLARE_CLASS(CheckDeviceIsEditor, InstantAction);
  BoolParam isEditor;
  EventParam trueEvent, falseEvent;

 private:
  void Run() override {
    isEditor.Set(false);
    Raise(falseEvent);
  }
};
DEFINE_CLASS(CheckDeviceIsEditor, "Nimbra.Tilehaven.Actions.CheckDeviceIsEditor", FIELD(isEditor), FIELD(trueEvent),
             FIELD(falseEvent));

class GetDeviceModel final : public InstantAction {
  DECLARE_CLASS(GetDeviceModel, InstantAction);
  StringParam deviceModel;

 private:
  // The model is passed on just as the device information gives it.
  void Run() override { deviceModel.Set(Use<platform::Device>().Info().model); }
};
DEFINE_CLASS(GetDeviceModel, "Nimbra.Tilehaven.Actions.GetDeviceModel", FIELD(deviceModel));

}  // namespace

// Adds the six actions above to the registries, which is how flow graphs come to find them by
// name.
void RegisterDeviceActions(engine::Registries& registries) {
  registries.actions.Add<ApplicationOpenURL, ApplicationVersionCompare, ApplicationCheckIfDebugBuild,
                         CheckDevicePlatform, CheckDeviceIsEditor, GetDeviceModel>();
}

}  // namespace tilehaven::actions
