// The player's mailbox as the client shows it, and the claiming of its rewards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "core/player/player_list_controller.h"

namespace tilehaven::core {

class MailController final : public PlayerListController {
  DECLARE_CLASS(MailController, PlayerListController);

  static Handle<MailController> Create(Handle<PlayerController> playerController);

  void UpdateMailList();
  // Oldest first.
  const std::vector<Shared<model::Mail>>& Mails() const { return mails; }
  // Those whose rewards are not claimed.
  int32_t NewMailCount() const { return newMailCount; }
  Shared<model::Mail> GetMailById(std::string_view mailId) const;

  void ClaimSingleMail(std::string_view mailId, Callback<> onSuccess, ErrorCallback onFailure);
  // The new record is held back until UpdatePlayerFromCache, when the player has seen the summary.
  void ClaimAllMail(std::string mailGroupId, Callback<> onSuccess, ErrorCallback onFailure);
  void UpdatePlayerFromCache();
  // Of the last successful claim.
  const std::vector<Shared<model::GameCurrency>>& ObtainedRewards() const { return obtainedRewards; }

  Event<> MailListUpdatedEvent;

 private:
  void OnInitialized() override { UpdateMailList(); }
  void Rebuild() override { UpdateMailList(); }
  void OnDestroy() override;

  void Clear();
  void SendClaim(std::string id, bool holdBack, Callback<> onSuccess, ErrorCallback onFailure);

  std::vector<Shared<model::Mail>> mails;
  OrderedMap<std::string, Shared<model::Mail>> mailsById;
  int32_t newMailCount = 0;
  std::vector<Shared<model::GameCurrency>> obtainedRewards;
  Shared<model::Player> heldBackPlayer;
};

}  // namespace tilehaven::core
