/*
 * Registers the session's two component classes, lets NetworkController work on the run's
 * SessionPushes, and then records there which response classes are not expected over the socket,
 * with a reason for each group.
 */
#include "core/session/register.h"

#include "base/run_state.h"
#include "core/session/network_controller.h"
#include "core/session/reconnecting_panel.h"
#include "core/session/session_pushes.h"
#include "engine/registries.h"
#include "model/messages/leaderboard_messages.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "model/messages/private_room_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/reward_messages.h"
#include "model/messages/shop_messages.h"

namespace tilehaven::core {

void RegisterSession(engine::Registries& registries) {
  registries.components.Add<NetworkController, ReconnectingPanel>();
  // The object belongs to the run and not to the registries passed in, so a second call meets what
  // the first one stored, and NameUnheard keeps the reasons already there.
  SessionPushes& pushes = PerRun<SessionPushes>();
  NetworkController::Hear(pushes);

  using namespace model::response;
  // A reason does not block delivery: Hand looks only at the handlers, so one added with On for a
  // class named here would still run.
  pushes.Unheard<ResponseLogin>("the socket login's own event, which the session answers before any other");
  // Each class in the list gets its own entry with a copy of this text. A class named again
  // further down would keep this first reason.
  pushes.Unheard<ResponseGameConfig, ResponsePlayerGameData, ResponseUnbindLogin, ResponseLeaderboard,
                 ResponseHallOfFame, ResponseHallOfChampion, ResponseCreatePrivateRoom, ResponseGetPrivateRooms,
                 ResponsePeekPrivateRoom, ResponseMatchRevealTiles, ResponsePlayerCurrencyExchanges,
                 ResponseShowPopupPack, ResponseSpinSmallMary, ResponseSmallMaryWinners, ResponseSetName,
                 ResponseSetAvatar, ResponseEquipBorder, ResponseEquipFrameBacking, ResponseEquipTitles,
                 ResponseSelectMatchEffect, ResponseSelectTableDesign, ResponseSetShowHints, ResponseSetFCMToken,
                 ResponseStartPromotionalExam, ResponsePassPromotionalExam, ResponseGiveUpPromotionalExam,
                 ResponseClaimMail, ResponseClaimQuestReward, ResponseClaimAchievementReward, ResponseShowRankRewards>(
      "a reply that only HTTP brings, to its request's callback");
  // ShopController::RequestBuyItem sends that request and reads the reply in its own callback.
  pushes.Unheard<ResponseExchangeCurrency>("the exchange is asked over HTTP; the session's own request has no caller");
  pushes.Unheard<ResponseSetSecret, ResponseMatchActionHistory, ResponseSelectTileBacking>(
      "it answers no request that the client sends, and no server pushes it");
}

}  // namespace tilehaven::core
