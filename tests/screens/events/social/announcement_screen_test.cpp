/*
 * Checks the announcement carousel: which banners it shows and in what order, and how it loads,
 * retries, opens links and closes. The fixture puts itself in front of the HTTP handler, answers
 * banner addresses with a small picture and passes other requests on to the game server. It logs
 * in at the end of its constructor, so a test that alters the announcements logs in again before
 * it opens the screen. The members failing and downloadTime shape the answers given from then on,
 * and downloads counts them.
 */
#include "screens/events/social/announcement_screen.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/page_view.h"
#include "engine/canvas/image.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "model/config/announcement.h"
#include "screens/shell/shell_test.h"
#include "services/analytics/firebase_service.h"
#include "sim/doubles/recording_device.h"
#include "sim/doubles/vendors/vendor_doubles.h"

namespace tilehaven::screens {
namespace {

using testing::ElementsAre;

constexpr std::string_view CDN = "https://news.example/";

class Announcements : public test::ShellTest {
 protected:
  Announcements() {
    for (const char* id : {"b", "c", "a"}) {
      const auto news = model::Announcement::Create();
      news->_id = id;
      news->announcementLocBanner = {{"loc_en", std::string(CDN) + id + ".png"},
                                     {"loc_cn", std::string(CDN) + id + ".png"}};
      news->announcementLocText = {{"loc_en", id}};
      // Sent at the epoch and expiring 200 years of 365 days later, so the banners are within
      // their dates unless a test moves them.
      news->announcementSendDate = DateTime::UnixEpoch();
      news->announcementExpiryDate = DateTime::UnixEpoch().AddDays(365 * 200);
      config->announcements.push_back(news);
    }
    config->announcements[0]->announcementTargetUrl = "https://example.com/b";
    gameServer = platform.Http().handler;
    platform.Http().handler = [this](const platform::HttpRequest& request) -> sim::HttpReply {
      if (!request.url.starts_with(CDN)) return gameServer(request);
      // Counted ahead of the failure check, so a failed download counts too.
      ++downloads;
      if (failing) return platform::HttpResponse::Answer(404, "gone");
      const auto png = engine::Bitmap(64, 32, {200, 60, 30, 255}).EncodePng();
      return {platform::HttpResponse::Answer(200, std::string(png.begin(), png.end())), downloadTime};
    };
    LogIn();
  }
  // The handler captures this fixture, so it is taken out before the members it uses are
  // destroyed.
  ~Announcements() override { platform.Http().handler = gameServer; }

  void OpenFromGraph() {
    // Emplacing discards an earlier graph, so a further opening starts again in the Open state.
    graph.emplace(R"(
      <State name="Open"><OpenAnnouncementScreen timeOut="5" onClose="closed"/><On event="closed" go="Closed"/></State>
      <State name="Closed"/>)");
    screen = WaitFor<AnnouncementScreenController>();
    Settle();
  }
  void CloseIt() {
    screen->Close(true);
    RunSeconds(0.1);
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> ids;
    // Takes the letter after the address prefix as the id. An empty path would make substr throw,
    // so the test with a missing picture reads TexturePath itself.
    for (const auto& page : screen->announcements) ids.push_back(page->TexturePath.substr(CDN.size(), 1));
    return ids;
  }

  std::function<sim::HttpReply(const platform::HttpRequest&)> gameServer;
  int downloads = 0;
  bool failing = false;
  TimeSpan downloadTime;
  std::optional<test::TestGraph> graph;
  Handle<AnnouncementScreenController> screen;
};

// The cycle c, b, a stays the same and only its start moves on by one. The count of downloads
// remains 3, as the second opening reuses the pictures of the first.
TEST_F(Announcements, EachOpeningStartsOneFurtherAndBannersLoadOnce) {
  OpenFromGraph();
  EXPECT_THAT(Shown(), ElementsAre("c", "b", "a"));
  EXPECT_EQ(downloads, 3);
  EXPECT_TRUE(screen->announcements[0]->Tex());
  EXPECT_FALSE(person.Sees("[Loading]"));
  Screenshot("announcements");
  CloseIt();
  EXPECT_EQ(graph->State(), "Closed");

  OpenFromGraph();
  EXPECT_THAT(Shown(), ElementsAre("b", "a", "c"));
  EXPECT_EQ(downloads, 3);
  EXPECT_TRUE(screen->announcements[2]->Tex());
  CloseIt();
  OpenFromGraph();
  EXPECT_THAT(Shown(), ElementsAre("a", "c", "b"));
}

TEST_F(Announcements, ALinkedBannerIsLoggedAndOpened) {
  services::FirebaseService::Initialize({}, {});
  OpenFromGraph();
  const auto linked = screen->announcements[1];  // "b"
  EXPECT_FALSE(screen->announcements[0]->Owner().Get<engine::Button>()->IsInteractable());
  // In the first opening b is the second page, so the carousel has to be turned to it before the
  // click. The logged position counts from 1, hence 2 for index 1.
  screen->Child("[Pages]").Get<engine::PageView>()->SetPage(1);
  Settle();
  person.Click(linked->Owner());
  EXPECT_THAT(platform.Device().openedUrls, ElementsAre("https://example.com/b"));
  const auto& events = platform.Vendors().analytics.events;
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), (sim::RecordedEvent{"announcement_clicked", {{"announcement_position", "2"}}}));
  EXPECT_TRUE(AnnouncementScreenController::Current());
}

TEST_F(Announcements, AFailedBannerOffersToTryAgain) {
  failing = true;
  // The failed downloads report a 404, which this call permits for the test.
  test::AllowErrors("404");
  SetLanguage("loc_cn");
  OpenFromGraph();
  const auto page = screen->announcements[0];
  EXPECT_FALSE(page->Tex());
  EXPECT_TRUE(person.Sees("[No Image]"));
  Screenshot("announcements_failed_cn", 1024, 768);

  failing = false;
  person.Click("[No Image]");
  Settle();
  EXPECT_TRUE(page->Tex());
  // Asks about this page's own notice, since only this page was told to try again.
  EXPECT_FALSE(person.Sees(page->Child("[No Image]")));
}

TEST_F(Announcements, SkipsBannersOutOfTheirDatesAndOneWithoutAPicture) {
  // 199 years after the epoch lies in the future, so c is not due yet. The entry for a loses only
  // its English picture: it keeps its page, at position 2, with an empty path.
  config->announcements[1]->announcementSendDate = DateTime::UnixEpoch().AddDays(365 * 199);  // "c"
  config->announcements[2]->announcementLocBanner.Remove("loc_en");                           // "a"
  LogIn();
  OpenFromGraph();
  ASSERT_EQ(screen->announcements.size(), 2u);
  EXPECT_EQ(screen->announcements[0]->TexturePath, std::string(CDN) + "b.png");
  EXPECT_EQ(screen->announcements[1]->TexturePath, "");
  EXPECT_EQ(screen->announcements[1]->announcementPosition, 2);
  EXPECT_TRUE(test::Logged("no announcement url found"));
}

TEST_F(Announcements, ANullInTheListIsNoAnnouncement) {
  // The cycle must stay three long, so the fourth opening shows c, b, a again. A null that counted
  // as an entry would make it four long.
  config->announcements.insert(config->announcements.begin() + 1, nullptr);
  LogIn();
  OpenFromGraph();
  EXPECT_THAT(Shown(), ElementsAre("c", "b", "a"));
  EXPECT_FALSE(person.Sees("[Loading]"));
  for (const auto& expected : {ElementsAre("b", "a", "c"), ElementsAre("a", "c", "b"), ElementsAre("c", "b", "a")}) {
    person.Click("[Close Btn]");
    Settle();
    EXPECT_EQ(graph->State(), "Closed");
    OpenFromGraph();
    EXPECT_THAT(Shown(), expected);
  }
}

TEST_F(Announcements, OpenedAgainWhileLoadingShowsOneCarouselAndWaitsForItsOwnBanners) {
  // The second opening's banners need 3 seconds: they are still on their way at 2.5 and have
  // landed at 4.5.
  downloadTime = TimeSpan::FromSeconds(3);
  OpenFromGraph();
  EXPECT_TRUE(person.Sees("[Loading]"));
  AnnouncementScreenController::Open({.timeout = 5});
  RunSeconds(2.5);
  EXPECT_THAT(Shown(), ElementsAre("b", "a", "c"));
  // Three and not six: the second opening reuses the screen and replaces the pages of the first.
  EXPECT_EQ(screen->Child("[Content]")->ChildCount(), 3);
  EXPECT_EQ(screen->Child("[Dots Content]")->ChildCount(), 3);
  // The first opening's downloads have landed; the second's have not.
  EXPECT_TRUE(person.Sees("[Loading]"));
  RunSeconds(2);
  EXPECT_FALSE(person.Sees("[Loading]"));
  for (const auto& page : screen->announcements) EXPECT_TRUE(page->Tex());
}

TEST_F(Announcements, NoPageToLoadLeavesNothingLoading) {
  // The list has entries but none is due, so the screen stays open without pages. With the list
  // itself empty, as in the next test, the screen closes.
  for (const auto& news : config->announcements) news->announcementSendDate = DateTime::UnixEpoch().AddDays(365 * 199);
  LogIn();
  OpenFromGraph();
  EXPECT_TRUE(screen->announcements.empty());
  EXPECT_FALSE(person.Sees("[Loading]"));
}

TEST_F(Announcements, ClosesAtOnceWithoutAny) {
  config->announcements.clear();
  LogIn();
  AnnouncementScreenController::Open({.onClose = Hear("closed")});
  RunSeconds(1);
  EXPECT_FALSE(AnnouncementScreenController::Current());
}

TEST_F(Announcements, ATapBesideTheBannerCloses) {
  OpenFromGraph();
  person.ClickAt({20, 20});
  Settle();
  EXPECT_EQ(graph->State(), "Closed");
}

}  // namespace
}  // namespace tilehaven::screens
