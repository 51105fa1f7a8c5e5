// A banner with a text and a link, shown between two dates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/model.h"

namespace tilehaven::model {

class Announcement : public Model {
  DECLARE_CLASS(Announcement, Model);

  static Shared<Announcement> Create();

  // Whether it has both dates, and a banner and a text in English.
  bool IsValidAnnouncement() const;

  std::string _id;
  std::vector<std::string> announcementPlatforms;
  OrderedMap<std::string, std::string> announcementLocBanner;  // By language id, such as "loc_en".
  OrderedMap<std::string, std::string> announcementLocText;
  std::optional<DateTime> announcementSendDate;
  std::optional<DateTime> announcementExpiryDate;
  std::string announcementTargetUrl;
};

}  // namespace tilehaven::model
