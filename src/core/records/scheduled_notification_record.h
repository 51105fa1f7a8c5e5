// A local notification for a fixed moment of the server's clock. It is scheduled each time the record is loaded.
#pragma once

#include <string>

#include "engine/content/asset.h"

namespace tilehaven::core {

class ScheduledNotificationRecord final : public engine::Asset {
  DECLARE_CLASS(ScheduledNotificationRecord, Asset);

  void OnEnable() override;

 private:
  int notificationID = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::string titleEn;
  std::string messageEN;
  std::string titleCn;
  std::string messageCN;
};

}  // namespace tilehaven::core
