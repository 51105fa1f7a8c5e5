/*
 * Attaches a controller to a new scene object and lends out the announcement list of the
 * configuration it was given. A counter picks the start of each showing; CheckForNewAnnouncement
 * sets it back when the joined ids differ from the remembered ones, so it belongs before
 * GetAndUpdateAnnouncementShownCount. Both follow the stored configuration, which must be set
 * first, as an empty one throws.
 */
#include "core/announcements/announcement_controller.h"

#include <utility>

#include "base/log.h"
#include "core/hub/hub.h"
#include "model/config/announcement.h"
#include "model/config/game_config.h"

namespace tilehaven::core {

DEFINE_CLASS(AnnouncementController, "AnnouncementController");

Handle<AnnouncementController> AnnouncementController::Create(const Shared<model::GameConfig>& config) {
  const Handle<Hub> hub = Hub::Current();
  if (!config || !hub) {
    log::Warning(config ? "GameClient should not be null" : "config should not be null");
    return nullptr;
  }
  const auto controller =
      engine::SceneObject::Create("Announcement Controller", hub->Owner())->Add<AnnouncementController>();
  controller->Initialize(config);
  return controller;
}

void AnnouncementController::Initialize(const Shared<model::GameConfig>& newConfig) {
  if (!newConfig) return log::Warning("GameConfig should not be null");
  initialized = true;
  config = newConfig;
}

std::vector<Shared<model::Announcement>>& AnnouncementController::Announcements() const {
  return config->announcements;
}

void AnnouncementController::CheckForNewAnnouncement() {
  std::string ids;
  for (const Shared<model::Announcement>& announcement : Announcements()) {
    if (announcement) ids += announcement->_id;
  }
  if (ids == cachedAnnouncementIds) return;
  cachedAnnouncementIds = std::move(ids);
  announcementShownCount = 0;
}

// Returns the old count and stores the next: three announcements give 0, 1, 2, 0. An empty list
// keeps storing 0.
int AnnouncementController::GetAndUpdateAnnouncementShownCount() {
  const int next = announcementShownCount + 1;
  return std::exchange(announcementShownCount, next < std::ssize(Announcements()) ? next : 0);
}

}  // namespace tilehaven::core
