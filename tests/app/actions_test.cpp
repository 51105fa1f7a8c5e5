// Graphs name actions and their parameters, so the registry is an interface of its own. Set TILEHAVEN_ACTION_LISTING
// to a file's path to have the whole listing written there, for comparing two builds.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ranges>
#include <set>

#include "app/registries.h"
#include "engine/registries.h"
#include "ui/dialogs/info_panel_screen.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::app {
namespace {

std::vector<std::string> ParametersOf(const ClassInfo& action) {
  std::vector<std::string> names;
  for (const Field& field : action.Fields()) names.emplace_back(field.name);
  return names;
}

// One line for each action: its name and its parameters, in order.
void WriteListing(const engine::Registries& registries, const char* path) {
  std::vector<std::string> lines;
  for (const ClassInfo* action : registries.actions.All()) {
    std::string line = action->Name();
    for (const std::string& parameter : ParametersOf(*action)) line += " " + parameter;
    lines.push_back(line);
  }
  std::ranges::sort(lines);
  std::ofstream file(path);
  for (const std::string& line : lines) file << line << '\n';
  EXPECT_TRUE(file.good()) << path;
}

class Actions : public testing::Test {
 protected:
  Actions() { RegisterAll(registries); }

  engine::Registries registries;
};

TEST_F(Actions, EveryScreenHasTheSixActionsOfTheTemplate) {
  using testing::ElementsAre;
  const ClassInfo& open = ui::OpenScreenAction::Class();
  std::set<const ClassInfo*> opened;
  for (const ClassInfo* action : registries.actions.All()) {
    if (!action->IsA(open) || action == &open) continue;
    const auto made = action->Create();
    opened.insert(&static_cast<const ui::OpenScreenAction&>(*made).ScreenClass());
    const std::vector<std::string> parameters = ParametersOf(*action);
    EXPECT_THAT(std::vector(parameters.begin(), parameters.begin() + std::min<size_t>(parameters.size(), 4)),
                ElementsAre("templateName", "forceReopen", "closeOnEscape", "onComplete"))
        << action->Name();
    EXPECT_EQ(std::set(parameters.begin(), parameters.end()).size(), parameters.size()) << action->Name();

    const std::string space = action->Name().substr(0, action->Name().size() - action->ShortName().size());
    const std::string screen(action->ShortName().substr(std::string_view("Open").size()));
    const std::pair<std::string, std::vector<std::string>> others[] = {
        {"Show" + screen, {"immediately"}},
        {"Hide" + screen, {"immediately"}},
        {"Close" + screen, {"immediately"}},
        {"Get" + screen + "State", {"screenExist", "screenState"}},
        {"Get" + screen + "Child", {"childName", "result"}},
    };
    for (const auto& [name, expected] : others) {
      const ClassInfo* other = registries.actions.Find(space + name);
      if (!other) {
        ADD_FAILURE() << space + name << " is missing beside " << action->Name();
        continue;
      }
      // A screen may add to the template's, as the result screen's Show does.
      const std::vector<std::string> taken = ParametersOf(*other);
      EXPECT_TRUE(std::ranges::equal(expected, taken | std::views::take(expected.size()))) << other->Name();
    }
  }
  EXPECT_GT(opened.size(), 60u);

  // Every class of screen is one of the template's, since nothing else derives from the screen controller. Only code
  // opens the info panel, at the spot that was tapped.
  const ClassInfo& screenClass = ui::UIScreenController::Class();
  const ClassInfo* const openedByCode[] = {&ui::InfoPanelScreenController::Class()};
  for (const ClassInfo* component : registries.components.All()) {
    if (!component->IsA(screenClass) || component == &screenClass) continue;
    EXPECT_NE(opened.contains(component), std::ranges::count(openedByCode, component) == 1)
        << component->Name() << (opened.contains(component) ? " has an open action" : " has no open action");
  }

  if (const char* path = std::getenv("TILEHAVEN_ACTION_LISTING")) WriteListing(registries, path);
}

}  // namespace
}  // namespace tilehaven::app
