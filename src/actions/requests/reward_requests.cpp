// The requests that earn the player something: claims, the promotion exam and the shop's exchanges.
#include "actions/requests/register.h"
#include "actions/requests/request_action.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/player/achievement_controller.h"
#include "core/player/mail_controller.h"
#include "core/player/player_controller.h"
#include "core/player/quest_controller.h"
#include "core/shop/shop_controller.h"
#include "engine/registries.h"
#include "model/codec/json_util.h"
#include "model/messages/profile_messages.h"
#include "model/messages/shop_messages.h"
#include "model/player/game_currency.h"
#include "platform/preferences.h"

namespace tilehaven::actions {
namespace {

using engine::EventParam;
using engine::StringParam;
using model::response::ResponseExchangeCurrency;
namespace request = model::request;

class RequestClaimAchievement final : public RequestAction {
  DECLARE_CLASS(RequestClaimAchievement, RequestAction);
  StringParam achievementType, reasonFailed;

 private:
  void Send() override {
    if (!RequireHub()) return;
    const Handle<core::AchievementController> achievements = Player().Achievements();
    if (!achievements) return Fail("Achievement Controller is not available");
    // The controller gets plain success and failure callbacks, so it is the one to judge the
    // reply, and no reply class is named here.
    achievements->ClaimAchievement(achievementType.Get(), Success(), Failure());
  }
};
DEFINE_CLASS(RequestClaimAchievement, "Nimbra.Tilehaven.Actions.RequestClaimAchievement", FIELD(achievementType),
             FIELD(reasonFailed), OUTCOMES("onSuccess", "onFail"), REASON("error"));

class RequestClaimSingleQuest final : public RequestAction {
  DECLARE_CLASS(RequestClaimSingleQuest, RequestAction);
  StringParam groupId, questId;

 private:
  // RequireHub() must pass before Player() is used. A missing controller then ends in an ordinary
  // failure with its own reason.
  void Send() override {
    if (!RequireHub()) return;
    const Handle<core::QuestController> quests = Player().Quests();
    if (!quests) return Fail("Quest Controller is not available");
    // Both ids are handed on, the group's and the quest's.
    quests->ClaimSingleQuest(groupId.Get(), questId.Get(), Success(), Failure());
  }
};
DEFINE_CLASS(RequestClaimSingleQuest, "Nimbra.Tilehaven.Actions.RequestClaimSingleQuest", FIELD(groupId),
             FIELD(questId), OUTCOMES("onSuccess", "onFail"), REASON("error"));

// Does the checks that the mail claims share and leaves the call itself to the subclass.
class MailClaim : public RequestAction {
  DECLARE_CLASS(MailClaim, RequestAction);
  StringParam mailId;

 private:
  // Called with a controller that exists. An implementation has to hand on Success() and
  // Failure(), or the graph hears nothing of the result.
  virtual void Claim(core::MailController& mails) = 0;

  void Send() final {
    // Clears what an earlier claim left, so that a reason found after this run belongs to it.
    reason.Set("");
    if (!RequireHub()) return;
    const Handle<core::MailController> mails = Player().Mails();
    if (!mails) return Fail("Mail Controller is not available");
    Claim(*mails);
  }
};
DEFINE_CLASS(MailClaim, "MailClaim", FIELD(mailId), OUTCOMES("onSuccess", "onFail"), REASON("reasonFailed"));

// Its `mailId` names a group.
class RequestClaimAllMail final : public MailClaim {
  DECLARE_CLASS(RequestClaimAllMail, MailClaim);

 private:
  void Claim(core::MailController& mails) override { mails.ClaimAllMail(mailId.Get(), Success(), Failure()); }
};
DEFINE_CLASS(RequestClaimAllMail, "Nimbra.Tilehaven.RequestClaimAllMail");

class RequestClaimSingleMail final : public MailClaim {
  DECLARE_CLASS(RequestClaimSingleMail, MailClaim);

 private:
  void Claim(core::MailController& mails) override { mails.ClaimSingleMail(mailId.Get(), Success(), Failure()); }
};
DEFINE_CLASS(RequestClaimSingleMail, "Nimbra.Tilehaven.RequestClaimSingleMail");

// Finishes on entry and sends nothing; neither of its events is raised by this class.
class RequestClaimForLoginReward final : public IdleAction {
  DECLARE_CLASS(RequestClaimForLoginReward, IdleAction);
  StringParam loginRewardGroupId, reasonFailed;
  EventParam onSuccess, onFail;
};
DEFINE_CLASS(RequestClaimForLoginReward, "Nimbra.Tilehaven.RequestClaimForLoginReward", FIELD(loginRewardGroupId),
             FIELD(reasonFailed), FIELD(onSuccess), FIELD(onFail));

// The exam requests differ in the message they send and in what they do with the reply. The
// message is created from its type alone, without arguments.
template <class Request>
class ExamRequest : public RequestAction {
 protected:
  // Leaves a trace of the refused status in the log; a successful reply logs nothing.
  static void LogRefusal(const model::ResponseMessage& reply) {
    if (!reply.IsResponseSuccess()) log::Error("{0}", reply.responseStatus);
  }

 private:
  // Before the outcome is raised.
  virtual void OnReply(const model::ResponseMessage& reply) = 0;

  void Send() final {
    if (!RequireHub()) return;
    const auto onReply = [this](const Shared<model::ResponseMessage>& reply) {
      // The subclass comes first, so the player is already updated when a listener of the outcome
      // looks at it. An error that arrives in place of a reply skips this step and goes straight
      // to Failure().
      OnReply(*reply);
      Judge(*reply);
    };
    Hub().DoRequestMessage(request::Create<Request>(), {this, onReply}, Failure());
  }
};

class RequestStartExam final : public ExamRequest<request::RequestStartPromotionalExam> {
  DECLARE_CLASS(RequestStartExam, ExamRequest);

 private:
  void OnReply(const model::ResponseMessage& reply) override {
    // A refused start leaves the player as it is, even if the reply carries one.
    if (reply.IsResponseSuccess()) ApplyPlayerOf(reply);
  }
};
DEFINE_CLASS(RequestStartExam, "Nimbra.Tilehaven.Actions.RequestStartExam", OUTCOMES("success", "error"),
             REASON("errorMsg"));

class RequestPassExam final : public ExamRequest<request::RequestPassPromotionalExam> {
  DECLARE_CLASS(RequestPassExam, ExamRequest);

 private:
  void OnReply(const model::ResponseMessage& reply) override {
    if (reply.IsResponseSuccess()) ApplyPlayerOf(reply);
    LogRefusal(reply);
  }
};
// No reason parameter is named here, so a graph cannot read why the exam was refused; LogRefusal()
// puts the status in the log.
DEFINE_CLASS(RequestPassExam, "Nimbra.Tilehaven.Actions.RequestPassExam", OUTCOMES("success", "error"));

class RequestGiveUpExam final : public ExamRequest<request::RequestGiveUpPromotionalExam> {
  DECLARE_CLASS(RequestGiveUpExam, ExamRequest);

 private:
  void OnReply(const model::ResponseMessage& reply) override {
    // Applied whatever the status is, unlike in the other two exam requests. A reply that carries
    // no player changes nothing.
    ApplyPlayerOf(reply);
    LogRefusal(reply);
  }
};
DEFINE_CLASS(RequestGiveUpExam, "Nimbra.Tilehaven.Actions.RequestGiveUpExam", OUTCOMES("success", "error"));

// An action in its own right and also the base of RequestRandomItem, which changes what happens
// after the purchase through OnBought() and Fail().
class RequestBuyItem : public RequestAction {
  DECLARE_CLASS(RequestBuyItem, RequestAction);
  StringParam exchangeId;
  bool updatePlayerOnSuccess = false;

 private:
  // Called for a successful reply, before the success event is raised, so an override can fill
  // parameters that listeners will read.
  virtual void OnBought(const ResponseExchangeCurrency&) {}

  void Send() final {
    if (!RequireHub()) return;
    // The lambda calls the virtual OnBought(), so the override of a subclass gets the reply.
    const auto onBought = [this](const ResponseExchangeCurrency& reply) { OnBought(reply); };
    Hub().Shop()->RequestBuyItem(MakeShared<request::RequestExchangeCurrency>(exchangeId.Get()), updatePlayerOnSuccess,
                                 Expect<ResponseExchangeCurrency>(onBought), Failure());
  }
};
// RequestRandomItem inherits all of these and adds just its own parameter.
DEFINE_CLASS(RequestBuyItem, "Nimbra.Tilehaven.Actions.RequestBuyItem", FIELD(exchangeId), FIELD(updatePlayerOnSuccess),
             OUTCOMES("onSuccess", "onFail"), REASON("errorCode"));

// A purchase whose goods the server draws.
class RequestRandomItem final : public RequestBuyItem {
  DECLARE_CLASS(RequestRandomItem, RequestBuyItem);
  StringParam rewardJsonString;

 private:
  void OnBought(const ResponseExchangeCurrency& reply) override {
    // This tests the event parameter, not the result of the purchase: Judge() has already let only
    // a successful reply through.
    if (!success) return;
    rewardJsonString.Set(model::JsonUtil::ToJson(reply.responseObtainedCurrencies));
    // The same JSON goes to the preferences, so it can be read without access to this action's
    // parameter.
    Use<platform::Preferences>().SetString("rewarding.ads.random.reward.json", rewardJsonString.Get());
  }

  // Failure() and Judge() both call the virtual Fail(), so refusals and errors alike are logged
  // here. The base then writes the reason and raises the event.
  void Fail(const std::string& why) override {
    log::Info(why);
    Base::Fail(why);
  }
};
DEFINE_CLASS(RequestRandomItem, "Nimbra.Tilehaven.Actions.RequestRandomItem", FIELD(rewardJsonString));

class RequestShownPopup final : public RequestAction {
  DECLARE_CLASS(RequestShownPopup, RequestAction);
  StringParam exchangeId;

 private:
  void Send() override {
    if (!RequireHub()) return;
    // Goes to the hub directly, without a controller. A reply of the named class that has no
    // status counts as success.
    Hub().DoRequestMessage(MakeShared<request::RequestShowPopupPack>(exchangeId.Get()),
                           Expect<model::response::ResponseShowPopupPack>(), Failure());
  }
};
DEFINE_CLASS(RequestShownPopup, "Nimbra.Tilehaven.Actions.RequestShownPopup", FIELD(exchangeId),
             OUTCOMES("onSuccess", "onFail"), REASON("errorCode"));

}  // namespace

// MailClaim and ExamRequest are abstract and stay out, while RequestBuyItem is listed because
// graphs use it directly too.
void RegisterRewardRequests(engine::Registries& registries) {
  registries.actions.Add<RequestClaimAchievement, RequestClaimSingleQuest, RequestClaimAllMail, RequestClaimSingleMail,
                         RequestClaimForLoginReward, RequestStartExam, RequestPassExam, RequestGiveUpExam,
                         RequestBuyItem, RequestRandomItem, RequestShownPopup>();
}

}  // namespace tilehaven::actions
