/*
 * Checks how the shown announcement moves on and how links are split into a type, a name and
 * details. The rotation tests go through a logged-in hub, while the link tests call a static
 * parser and count its log lines.
 */
#include "core/announcements/announcement_controller.h"

#include <algorithm>

#include "core/hub/game_client.h"
#include "fixtures/core/core_test.h"
#include "model/config/announcement.h"

namespace tilehaven::core {
namespace {

using AnnouncementTest = test::CoreTest;

TEST_F(AnnouncementTest, RotatesUntilTheListChanges) {
  for (const char* id : {"a", "b", "c"}) config->announcements.emplace_back(model::Announcement::Create())->_id = id;
  LogIn();
  const auto open = [&] {
    hub->Announcement()->CheckForNewAnnouncement();
    return hub->Announcement()->GetAndUpdateAnnouncementShownCount();
  };
  for (const int expected : {0, 1, 2, 0}) EXPECT_EQ(open(), expected);

  // Fetching the configuration again with the same list keeps the place, so the count goes on from
  // 0 to 1.
  gameClient->DoRequestGameConfig();
  Settle();
  EXPECT_EQ(open(), 1);
  // A different order counts as a new list, so the rotation starts over.
  std::ranges::reverse(hub->Announcement()->Announcements());
  EXPECT_EQ(open(), 0);
}

TEST(UrlStructTest, ReadsALinkAsFarAsItIsSound) {
  using enum UrlTypeEnum;
  const struct {
    const char* link;
    UrlTypeEnum type;
    std::optional<std::string> name;
    OrderedMap<std::string, std::string> details;
  } cases[] = {
      {"app/shop/gems/tab=2,sale=1=x/rest", shop, "gems", {{"tab", "2"}, {"sale", "1"}}},
      {"/FRIEND", friend_, std::nullopt, {}},
      {"app/profile/me/a=1,b,c=3", profile, "me", {{"a", "1"}}},
      {"app/casino/x", lobby, std::nullopt, {}},
      {"", lobby, std::nullopt, {}},
  };
  // In the third link reading stops at "b", which has no value: "a" is kept and "c=3" is lost.
  for (const auto& [link, type, name, details] : cases) {
    const UrlStruct url = AnnouncementController::parseUrl(link);
    EXPECT_EQ(std::tie(url.type, url.name, url.details), std::tie(type, name, details)) << link;
  }
  EXPECT_EQ(test::CountLogged("Incorrect type given in URL Announcement"), 2);
  EXPECT_EQ(test::CountLogged("incorrect parameter format in details"), 1);
}

}  // namespace
}  // namespace tilehaven::core
