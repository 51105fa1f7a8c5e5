/*
 * Switches the background music off and on from the settings at the table, and checks that the
 * sound manager, the icon and the stored preference agree.
 */
#include "fixtures/game/table_test.h"
#include "platform/preferences.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::match_screens {
namespace {

using TableSettings = test::TableTest;
using services::SoundManager;

TEST_F(TableSettings, ChoicesTakeEffectAndAreStored) {
  Spawn(R"(<Object name="Sound"><Include template="sound_system/loader"/></Object>)");
  SitDown(Mode::Normal, {.wind = model::Wind::EAST});
  // One button does both: the first press mutes and stores "-80", the second restores "0".
  for (const bool muted : {true, false}) {
    person.ClickWhenReady("Settings Btn");
    Settle();
    person.Click("[Sound BGM Btn]");
    EXPECT_EQ(SoundManager::IsMuted("bgm_volume"), muted);
    EXPECT_EQ(person.Sees("[BGM Off]"), muted);
    EXPECT_EQ(Use<platform::Preferences>().GetString("bgm_volume"), muted ? "-80" : "0");
    Screenshot("table_settings");
    person.Click("Setting Screen Mini/[Close Btn]");
    Settle();
  }
}

}  // namespace
}  // namespace tilehaven::match_screens
