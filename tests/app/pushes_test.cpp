// What the server sends over the socket session is heard by the handlers that the features add from their folders'
// Register calls, on every floor, so only the whole application's registries tell whether something hears it.
#include <gmock/gmock.h>

#include "app/registries.h"
#include "base/class_registry.h"
#include "base/run_state.h"
#include "base/type_info.h"
#include "core/session/session_pushes.h"
#include "engine/registries.h"
#include "model/codec/record_classes.h"
#include "model/codec/response_message.h"
#include "sim/doubles/virtual_platform.h"

namespace tilehaven::app {
namespace {

using testing::IsEmpty;

class Pushes : public testing::Test {
 protected:
  Pushes() { RegisterAll(registries); }

  sim::VirtualPlatform platform;
  engine::Registries registries;
};

TEST_F(Pushes, EveryResponseOfTheCatalogueIsHeardOrSaysWhyNot) {
  const core::SessionPushes& pushes = PerRun<core::SessionPushes>();
  std::vector<std::string> unheard;
  std::vector<std::string> both;
  for (const ClassInfo* type : model::RecordClasses().All()) {
    if (type == &model::ResponseMessage::Class() || !type->IsA(model::ResponseMessage::Class())) continue;
    const bool heard = pushes.Hears(*type);
    const bool excused = !pushes.WhyUnheard(*type).empty();
    if (!heard && !excused) unheard.emplace_back(type->ShortName());
    if (heard && excused) both.emplace_back(type->ShortName());
  }
  EXPECT_THAT(unheard, IsEmpty()) << "Nothing hears these. Add a handler with PerRun<core::SessionPushes>().On<...> in "
                                     "the Register call of the folder that shows it, or name the class in Unheard in "
                                     "core/session/register.cpp, with the reason.";
  EXPECT_THAT(both, IsEmpty()) << "These are heard, and also said to be unheard.";
}

}  // namespace
}  // namespace tilehaven::app
