// One mail of the mailbox's list: its texts, first reward and expiry, and the claim's flight.
#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "model/fwd.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

class MailItemViewController final : public ui::UIViewController {
  DECLARE_CLASS(MailItemViewController, UIViewController);

  const Shared<model::Mail>& Mail() const { return mail; }
  void SetMail(Shared<model::Mail> value);

  void SetupItem(const Shared<model::Mail>& shown);
  void UpdateStatus();
  static std::string FormatExpiryTime(const std::optional<DateTime>& expiry);
  void DoClaimAnimation();
  void EnableCollectBtn(bool enabled);

  bool requiresUpdate = true;
  DateTime lastupdatedtime;

 private:
  void OnFirstRun() override;
  void SlowUpdate() override;

  Shared<model::Mail> mail;
};

}  // namespace tilehaven::screens
