/*
 * Turns the announcement list into a carousel of banner pages, each with a dot and an image that
 * loads in its own routine. Fill stops earlier loads and clears the pages, then SetUpAnnouncement
 * drops nulls, sorts, rotates and filters the list and starts one load for each page. The loads
 * share counter: each raises it on starting and lowers it on ending, and the loading sign goes
 * when it reaches zero. Decoded sprites stay in a cache for the run, so reopening the screen does
 * not download them again. A page handles its own taps, either opening its link or asking the
 * current screen to load its image again.
 */
#include "screens/events/social/announcement_screen.h"

#include <algorithm>
#include <chrono>

#include "base/log.h"
#include "base/run_state.h"
#include "core/announcements/announcement_controller.h"
#include "core/hub/hub.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/page_view.h"
#include "engine/canvas/image.h"
#include "engine/registries.h"
#include "engine/render/sprite.h"
#include "engine/routines/waits.h"
#include "engine/tween/pose_tweens.h"
#include "model/config/announcement.h"
#include "model/config/game_config.h"
#include "model/util/list_extensions.h"
#include "platform/device.h"
#include "platform/net/http_client.h"
#include "services/analytics/firebase_service.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {

using engine::Color;
using ui::Node;

namespace {

class OpenAnnouncementScreen final : public ui::OpenScreen<AnnouncementScreenController> {
  DECLARE_CLASS(OpenAnnouncementScreen, OpenScreen);

  // In seconds; it is passed on as the time limit of each banner's download.
  IntParam timeOut;
  EventParam onClose;

 private:
  Option BuildOption() override { return {.timeout = timeOut.Get(), .onClose = Raises(onClose)}; }
};

DEFINE_CLASS(OpenAnnouncementScreen, "Nimbra.Tilehaven.UI.OpenAnnouncementScreen", FIELD(timeOut), FIELD(onClose));

// By image address, for every announcement screen of the run.
struct BannerCache {
  // Only decoded sprites are stored, never failures, so a banner that failed is requested again on
  // the next load.
  OrderedMap<std::string, Shared<engine::Sprite>> sprites;
};

OrderedMap<std::string, Shared<engine::Sprite>>& cachedAnnouncement() { return PerRun<BannerCache>().sprites; }

// Both ends are inclusive and a missing date leaves its side open. With a send date of 10:00 and
// an expiry of 12:00, the banner is current at exactly 10:00 and 12:00, but not a second later.
bool IsCurrent(const model::Announcement& announcement, DateTime now) {
  if (announcement.announcementSendDate && now < *announcement.announcementSendDate) return false;
  return !announcement.announcementExpiryDate || now <= *announcement.announcementExpiryDate;
}

}  // namespace

DEFINE_CLASS(AnnouncementViewController, "Nimbra.Tilehaven.UI.AnnouncementViewController", FIELD(TexturePath),
             FIELD(announcementPosition), FIELD(Text));
DEFINE_CLASS(AnnouncementScreenController, "Nimbra.Tilehaven.UI.AnnouncementScreenController");

void AnnouncementViewController::OnFirstRun() {
  Base::OnFirstRun();
  // The sprite may already be set when the page first runs. Colouring by tex keeps such a banner
  // visible, while a page still waiting is clear instead of showing a blank image.
  if (const auto image = Owner().Get<engine::Image>()) image->SetColor(tex ? Color::White() : Color::Clear());
  Child("[No Image]").OnClick(this, &Self::OnRefreshClick);
  if (const Node text = Child("[text]")) text.SetText(Text);
}

// Null is a valid value: it marks a banner without an image and brings up the retry node.
void AnnouncementViewController::SetTex(Shared<engine::Sprite> value) {
  tex = std::move(value);
  refreshTexture();
}

void AnnouncementViewController::SetUrl(std::string value) {
  url = std::move(value);
  refreshURL();
}

void AnnouncementViewController::refreshTexture() {
  // Clicking this node calls OnRefreshClick, so a page whose load failed offers another try until
  // a sprite arrives.
  Child("[No Image]").SetActive(tex == nullptr);
  if (!tex) return;
  if (const auto image = Owner().Get<engine::Image>()) {
    image->SetSprite(tex);
    image->SetColor(Color::White());
  }
}

void AnnouncementViewController::refreshURL() {
  const Node page(&Owner());
  // The old handler goes first; otherwise setting the address twice would leave two handlers and
  // open the link twice on one tap.
  page.RemoveOnClick(this);
  page.SetInteractable(!url.empty());
  if (!url.empty()) page.OnClick(this, &Self::redirectUser);
}

void AnnouncementViewController::OnRefreshClick() {
  // The screen may have closed by the time of the tap, in which case nothing is loaded.
  if (const auto screen = AnnouncementScreenController::Current()) screen->reloadAnnouncement(this);
}

void AnnouncementViewController::redirectUser() {
  services::FirebaseService::LogEvent("announcement_clicked", {{"announcement_position", announcementPosition}});
  Use<platform::Device>().OpenUrl(url);
}

void AnnouncementScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenAnnouncementScreen>(registries);
  registries.components.Add<AnnouncementViewController>();
}

void AnnouncementScreenController::OnCreate() {
  Base::OnCreate();
  // Shown from the start; Fill hides it when there is nothing to load, otherwise the last load to
  // end does.
  if (const Node loading = Child("[Loading]")) loading.SetActive(true);
}

void AnnouncementScreenController::Fill() {
  // Opened again while open, the carousel starts afresh: the earlier loads would count down the new ones.
  for (const engine::RoutineHandle& load : loads) load.Stop();
  loads.clear();
  announcements.clear();
  Child("[Content]").Clear(true);
  Child("[Dots Content]").Clear(true);
  // Stopped loads never reach their own countdown, so the count has to be reset by hand or the
  // loading sign would stay.
  counter = 0;
  SetUpAnnouncement();
  // With no page created, no load will come along to hide the sign that OnCreate showed.
  if (counter == 0) {
    if (const Node loading = Child("[Loading]")) loading.SetActive(false);
  }
}

void AnnouncementScreenController::Bind() {
  CloseOn("[Close Btn]");
  // A tap beside the banners.
  Node(&Owner()).OnClick(this, [this] { Close(); });
}

void AnnouncementScreenController::SetUpAnnouncement() {
  const Handle<core::Hub> hub = core::Hub::Current();
  const Handle<core::AnnouncementController> controller = hub ? hub->Announcement() : nullptr;
  if (!controller) return Close(true);
  // A null in the list is no announcement, and would count in the rotation.
  auto& list = controller->Announcements();
  // The list is a reference to the controller's own, so this erase and the sort below also change
  // what the controller sees in its check for new announcements.
  std::erase_if(list, [](const auto& announcement) { return !announcement; });
  if (list.empty()) return Close(true);

  // Sorted before the check, so that the sorting itself is not taken for a new list that restarts the rotation.
  std::ranges::stable_sort(list, std::greater(), [](const auto& announcement) { return announcement->_id; });
  controller->CheckForNewAnnouncement();
  // Ids 9, 7 and 4, sorted from the highest, come out as 7, 4, 9 for a count of 1. The call also
  // moves the count on, so it belongs here once per opening.
  const auto rotated = model::ShiftLeft(list, controller->GetAndUpdateAnnouncementShownCount());

  // The hub cannot be null here, since the controller was obtained from it.
  const DateTime now = hub->GetServerTime();
  // Counts created pages only: if the second of three announcements is out of its dates, the
  // others get positions 1 and 2.
  int32_t position = 1;
  for (const Shared<model::Announcement>& announcement : rotated) {
    // One out of its dates is passed over, so that those behind it still show.
    if (!announcement || !IsCurrent(*announcement, now)) continue;
    const std::string address = announcement->announcementLocBanner.ValueOr(services::Localizable::Language());
    // The page is still created; its load ends at once without a sprite and shows the retry node.
    if (address.empty()) log::Warning("no announcement url found");

    const auto page = CreateFromTemplate("[Item]", "[Content]").Get<AnnouncementViewController>();
    if (!page) continue;
    page->DotPointer = CreateFromTemplate("[Dot]", "[Dots Content]");
    page->TexturePath = address;
    page->announcementPosition = position++;
    // The order must match that of the created pages, because SlowUpdate compares an index in this
    // list with the page view's current page.
    announcements.push_back(page);
    loads.push_back(StartRoutine(LoadAnnouncementImage(address, page)));
    page->SetUrl(announcement->announcementTargetUrl);
  }
}

// Goes through the same load as the first try, so it raises the counter and shows the loading sign
// again. The handle is kept so that Fill can stop it.
void AnnouncementScreenController::reloadAnnouncement(const Handle<AnnouncementViewController>& page) {
  if (page) loads.push_back(StartRoutine(LoadAnnouncementImage(page->TexturePath, page)));
}

void AnnouncementScreenController::LoadDone() {
  if (--counter > 0) return;
  if (const Node loading = Child("[Loading]")) loading.SetActive(false);
}

// The address is taken by value because the routine can outlive the call that started it. The page
// may disappear while the download runs, so it is checked before each use.
engine::Routine AnnouncementScreenController::LoadAnnouncementImage(std::string address,
                                                                    Handle<AnnouncementViewController> page) {
  if (const Node loading = Child("[Loading]")) loading.SetActive(true);
  ++counter;
  if (address.empty()) {
    if (page) page->SetTex(nullptr);
    co_return LoadDone();
  }
  if (const auto cached = cachedAnnouncement().ValueOr(address)) {
    if (page) page->SetTex(cached);
    co_return LoadDone();
  }

  // Widened to 64 bits before multiplying, so large values do not overflow: 10 seconds become
  // 10000 milliseconds.
  const auto timeout = std::chrono::milliseconds(int64_t{option.timeout} * 1000);
  const auto transfer = Use<platform::HttpClient>().Send(platform::HttpRequest::Get(address, timeout));
  co_await engine::Until([transfer] { return transfer->IsDone(); });
  const platform::HttpResponse& response = transfer->Response();

  // Stays null after a failed transfer as well as a failed decode, so both end in the same branch
  // below.
  Shared<engine::Sprite> sprite;
  if (!response.Succeeded()) {
    log::Warning("{0}", response.error);
  } else {
    try {
      sprite = engine::Sprite::Decode(response.body);
    } catch (const Error& error) {
      log::Warning("{0}", error.what());
    }
  }
  if (sprite) {
    // Stored even if the page has gone, so that the next opening can use it.
    cachedAnnouncement()[address] = sprite;
    if (page) page->SetTex(sprite);
  } else if (page) {
    page->SetTex(nullptr);
  }

  --counter;
  if (counter > 0) co_return;
  if (const Node loading = Child("[Loading]")) loading.SetActive(false);
  const Handle<core::Hub> hub = core::Hub::Current();
  const auto config = hub ? hub->GameConfig() : nullptr;
  // Pans only with at least two pages and none of the configured banners left out: 3 pages for 3
  // configured banners pan, 2 for 3 do not.
  if (announcements.size() > 1 && config && announcements.size() == config->announcements.size()) panAnnouncement();
}

void AnnouncementScreenController::panAnnouncement() {
  const Node content = Child("[Content]");
  const engine::Vec3 home = content->LocalPosition();
  // Starts from the mirrored side and glides back: a home x of -400 starts at 400. A home x of 0
  // gives no movement.
  content->SetLocalPosition({-home.x, home.y, home.z});
  engine::MoveLocalTo(content, home, 1.5f);
}

void AnnouncementScreenController::SlowUpdate() {
  Base::SlowUpdate();
  const Node pages = Child("[Pages]");
  const auto view = pages ? pages.Get<engine::PageView>() : nullptr;
  if (!view) return;
  // A page or dot that has gone is skipped but still takes up its index, so the remaining dots
  // stay matched to their pages.
  for (size_t i = 0; i < announcements.size(); ++i) {
    const auto& dot = announcements[i] ? announcements[i]->DotPointer : nullptr;
    if (const auto lit = dot ? dot->FindChild("On") : nullptr)
      lit->SetActive(static_cast<int>(i) == view->CurrentPage());
  }
}

}  // namespace tilehaven::screens
