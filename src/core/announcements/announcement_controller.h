// Holds the announcements, and makes each opening of their carousel start one further on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/shared.h"
#include "core/announcements/url_struct.h"
#include "engine/scene/component.h"
#include "model/fwd.h"

namespace tilehaven::core {

class AnnouncementController final : public engine::Component {
  DECLARE_CLASS(AnnouncementController, Component);

  static Handle<AnnouncementController> Create(const Shared<model::GameConfig>& config);
  static UrlStruct parseUrl(std::string_view url) { return UrlStruct(url); }

  void Initialize(const Shared<model::GameConfig>& newConfig);
  void UpdateController(const Shared<model::GameConfig>& newConfig) { config = newConfig; }
  bool Initialized() const { return initialized; }

  // The configuration's own list, which the carousel sorts in place.
  std::vector<Shared<model::Announcement>>& Announcements() const;
  // Restarts the rotation when the list, or only its order, has changed.
  void CheckForNewAnnouncement();
  // The index to show first now.
  int GetAndUpdateAnnouncementShownCount();

 private:
  void OnDestroy() override { initialized = false; }

  Shared<model::GameConfig> config;
  bool initialized = false;
  int announcementShownCount = 0;
  std::string cachedAnnouncementIds;
};

}  // namespace tilehaven::core
