/*
 * Creates announcements with placeholder dates and checks whether one is complete.
 */
#include "model/config/announcement.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(Announcement, "com.qrv.mahjong.game.model.Announcement", FIELD(_id), FIELD(announcementPlatforms),
             FIELD(announcementLocBanner), FIELD(announcementLocText), FIELD(announcementSendDate),
             FIELD(announcementExpiryDate), FIELD(announcementTargetUrl));

Shared<Announcement> Announcement::Create() {
  auto announcement = MakeShared<Announcement>();
  // Both optionals hold a value from here on, so IsValidAnnouncement counts the dates as present.
  announcement->announcementSendDate = announcement->announcementExpiryDate = DateTime::Min();
  return announcement;
}

bool Announcement::IsValidAnnouncement() const {
  // Only presence is tested: an empty English text passes, and the dates are not compared with
  // each other or the clock.
  return announcementLocBanner.Contains("loc_en") && announcementLocText.Contains("loc_en") && announcementSendDate &&
         announcementExpiryDate;
}

}  // namespace tilehaven::model
