// The requests that go through the player controller: the name, the looks, the push token and the slot machine.
#include "actions/requests/register.h"
#include "actions/requests/request_action.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "core/player/player_controller.h"
#include "engine/registries.h"
#include "model/messages/profile_messages.h"
#include "model/messages/shop_messages.h"
#include "screens/shell/menu/main_screen_header.h"
#include "services/analytics/firebase_service.h"

namespace tilehaven::actions {
namespace {

using namespace model::response;
using core::MatchCustomizableController;
using engine::StringParam;

class ProfileRequest : public RequestAction {
  DECLARE_CLASS(ProfileRequest, RequestAction);

  // A reply without a status is a failure for this family, while RequestAction by default takes it
  // for a success.
  ProfileRequest() : RequestAction(NoStatus::Fails) {}
};
// The subclasses inherit these three parameters, so their own definitions list nothing but what
// they add.
DEFINE_CLASS(ProfileRequest, "ProfileRequest", OUTCOMES("onSuccess", "onError"), REASON("errorReason"));

// Sets one text of the profile.
template <auto operation, class Reply>
class SetText : public ProfileRequest {
 public:
  // Each subclass publishes this under a name of its own, such as "username" or "avatar", so
  // graphs never see it as `text`.
  StringParam text;

 private:
  void Send() final {
    // `operation` is the member function of the player controller that sends the request, and
    // `Reply` the class of its answer. RequireHub() comes first because Player() dereferences the
    // hub.
    if (RequireHub()) (Player().*operation)(text.Get(), Expect<Reply>(), Failure());
  }
};

class RequestSetName final : public SetText<&core::PlayerController::RequestSetName, ResponseSetName> {
  DECLARE_CLASS(RequestSetName, SetText);
};
DEFINE_CLASS(RequestSetName, "Nimbra.Tilehaven.Actions.RequestSetName", FIELD_AS(text, "username"));

class RequestSetAvatar final : public SetText<&core::PlayerController::RequestSetAvatar, ResponseSetAvatar> {
  DECLARE_CLASS(RequestSetAvatar, SetText);
};
DEFINE_CLASS(RequestSetAvatar, "Nimbra.Tilehaven.Actions.RequestSetAvatar", FIELD_AS(text, "avatar"));

// A frame is answered with ResponseEquipBorder. Expect() ignores replies of other classes, so a
// wrong class here would leave the action without an outcome.
class RequestSetFrame final : public SetText<&core::PlayerController::RequestSetFrame, ResponseEquipBorder> {
  DECLARE_CLASS(RequestSetFrame, SetText);
};
DEFINE_CLASS(RequestSetFrame, "Nimbra.Tilehaven.Actions.RequestSetFrame", FIELD_AS(text, "frame"));

class RequestSetFrameBacking final
    : public SetText<&core::PlayerController::RequestSetFrameBacking, ResponseEquipFrameBacking> {
  DECLARE_CLASS(RequestSetFrameBacking, SetText);
};
DEFINE_CLASS(RequestSetFrameBacking, "Nimbra.Tilehaven.Actions.RequestSetFrameBacking", FIELD_AS(text, "frameBacking"));

// Selects the skin of one type of match effect, or of one part of the table.
template <auto equipped, auto operation, class Reply>
class SelectSkin : public ProfileRequest {
 public:
  StringParam type, skin;

 private:
  // `equipped` and `operation` must deal with the same kind of skin. Otherwise the comparison
  // would look at one kind while the request changes another.
  void Send() final {
    if (!RequireHub()) return;
    // Selecting what is already equipped succeeds without a request.
    if ((Player().*equipped)(type.Get()) == skin.Get()) return Succeed();
    // To the server, the default is no selection at all.
    if (skin.Get() == MatchCustomizableController::DefaultSetName) skin.Set("");
    (Player().*operation)(type.Get(), skin.Get(), Expect<Reply>(), Failure());
  }
};

class RequestSelectMatchEffect final
    : public SelectSkin<&core::PlayerController::GetEquippedMatchEffectSkin,
                        &core::PlayerController::RequestSelectMatchEffect, ResponseSelectMatchEffect> {
  DECLARE_CLASS(RequestSelectMatchEffect, SelectSkin);
};
DEFINE_CLASS(RequestSelectMatchEffect, "Nimbra.Tilehaven.Actions.RequestSelectMatchEffect",
             FIELD_AS(type, "matchEffectType"), FIELD_AS(skin, "matchEffect"));

class RequestSelectTableDesign final
    : public SelectSkin<&core::PlayerController::GetEquippedTableDesign,
                        &core::PlayerController::RequestSelectTableDesign, ResponseSelectTableDesign> {
  DECLARE_CLASS(RequestSelectTableDesign, SelectSkin);
};
DEFINE_CLASS(RequestSelectTableDesign, "Nimbra.Tilehaven.Actions.RequestSelectTableDesign",
             FIELD_AS(type, "tableDesignType"), FIELD_AS(skin, "tableDesign"));

// Equips every piece of a featured set, with one request for each that differs.
class RequestSelectCustomizableSet final : public ProfileRequest {
  DECLARE_CLASS(RequestSelectCustomizableSet, ProfileRequest);
  StringParam setName;

 private:
  using Pieces = std::vector<std::pair<std::string, std::string>>;  // Type and skin.

  // Each entry has its own, so that a reply that never came cannot hold up the next one.
  struct Progress {
    // Pieces whose reply or error is still to come.
    size_t pending = 0;
    // Stays true once set, so a single failed piece makes the whole set fail, whatever the others
    // do.
    bool failed = false;
  };

  void Send() override {
    // Keeps the reason of an earlier run from being read as the reason of this one.
    reason.Set("");
    if (!RequireHub()) return;
    const Handle<core::MatchCustomizablesMap> map = core::MatchCustomizablesMap::Current();
    const core::FeaturedCustomizableSetDetails* set = map ? map->featuredSets.Find(setName.Get()) : nullptr;
    // Neither an unknown set nor, below, one with pieces still to collect sends a request or
    // raises an event. The graph is not held up, because OnEnter() finished the action before
    // Send().
    if (!set) return;
    if (Player().PlayerSetPiecesCollected(*set) != MatchCustomizableController::SetPiecesRequired(setName.Get()))
      return;
    // Has to be settled before Equip(). With no piece to change, Equip() would send no request, no
    // reply would count down, and no outcome would be raised.
    if (Player().PlayerEquippedSet(*set)) return Succeed();
    Equip(*set);
  }

  // Sends one request for each missing piece and raises one outcome for all of them, after the
  // last answer. Expect() would not do here, since it raises an event for every reply.
  void Equip(const core::FeaturedCustomizableSetDetails& set) {
    // The keys are the type names that both the getter and the request take; the set's Hu piece
    // goes under "WIN".
    const Pieces effects =
        Missing({{"WIN", set.Hu}, {"DISCARD", set.Discard}, {"KONG", set.Kong}, {"TILE_BACKING", set.TileBacking}},
                &core::PlayerController::GetEquippedMatchEffectSkin);
    const Pieces designs =
        Missing({{"TOP", set.TableMat}, {"EDGE", set.TableEdge}}, &core::PlayerController::GetEquippedTableDesign);

    // The count is complete before the first request goes out, so that an early answer cannot
    // bring it to zero too soon. With one of four effects already equipped and both designs
    // missing, it starts at 3 + 2 = 5.
    const auto progress = MakeShared<Progress>(effects.size() + designs.size());
    const core::ErrorCallback onError(this, [this, progress](const std::string& why) {
      // Set before the piece is counted, because the last piece reads it to choose the event. When
      // several pieces fail, the reason of the latest one remains.
      progress->failed = true;
      reason.Set(why);
      CountPiece(*progress);
    });
    const core::ResponseCallback onReply(this, [this, progress, onError](const Shared<model::ResponseMessage>& reply) {
      if (!reply.As<ResponseSelectMatchEffect>() && !reply.As<ResponseSelectTableDesign>()) return;
      // A refusal goes through onError, which also counts the piece, so the return keeps it from
      // being counted twice.
      if (!reply->IsResponseSuccess()) return onError(reply->responseStatus.value_or(""));
      CountPiece(*progress);
    });
    for (const auto& [type, skin] : effects) Player().RequestSelectMatchEffect(type, skin, onReply, onError);
    for (const auto& [type, skin] : designs) Player().RequestSelectTableDesign(type, skin, onReply, onError);
  }

  // Drops the pieces for which the set names no skin and those the player already wears. What is
  // left is what needs a request.
  static Pieces Missing(Pieces pieces, auto equipped) {
    std::erase_if(pieces, [&](const auto& piece) {
      return piece.second.empty() || piece.second == (Player().*equipped)(piece.first);
    });
    return pieces;
  }

  // With two pieces pending, a failure followed by a success goes from 2 to 1 to 0 and raises
  // failure. It raises the event directly and not through Fail(), since onError has already
  // written the reason.
  void CountPiece(Progress& progress) {
    if (--progress.pending == 0) Raise(progress.failed ? failure : success);
  }
};
DEFINE_CLASS(RequestSelectCustomizableSet, "Nimbra.Tilehaven.Actions.RequestSelectCustomizableSet", FIELD(setName));

class RequestEquipTitles final : public ProfileRequest {
  DECLARE_CLASS(RequestEquipTitles, ProfileRequest);
  engine::StringListParam titles;

 private:
  void Send() override {
    std::vector<model::AchievementType> types;
    for (const std::string& title : titles.Get()) {
      // A title that names no AchievementType is left out, and the others are still sent: three
      // titles with one unknown make a request with two types.
      if (const auto type = TryParseEnum<model::AchievementType>(title)) types.push_back(*type);
    }
    // Runs on a successful reply and before the success event, so the header is up to date when
    // the graph goes on. There may be no header at that moment.
    const auto redrawHeader = [](const ResponseEquipTitles&) {
      if (const auto header = screens::MainScreenHeaderController::Current()) header->UpdateHeaderProfile();
    };
    Player().RequestEquipTitles(std::move(types), Expect<ResponseEquipTitles>(redrawHeader), Failure());
  }
};
DEFINE_CLASS(RequestEquipTitles, "Nimbra.Tilehaven.Actions.RequestEquipTitles", FIELD(titles));

class RequestSpinSmallMary final : public ProfileRequest {
  DECLARE_CLASS(RequestSpinSmallMary, ProfileRequest);
  StringParam smallMaryID;
  // Filled from the reply, not read for the request.
  engine::IntParam smallMarySlot;

 private:
  void Send() override {
    // Stores the slot before success is raised, so listeners find the slot of this spin. After a
    // failure it still holds the earlier value.
    const auto noteSlot = [this](const ResponseSpinSmallMary& reply) { smallMarySlot.Set(reply.responseSlot); };
    Player().RequestSpinSmallMary(smallMaryID.Get(), Expect<ResponseSpinSmallMary>(noteSlot), Failure());
  }
};
DEFINE_CLASS(RequestSpinSmallMary, "Nimbra.Tilehaven.Actions.RequestSpinSmallMary", FIELD(smallMaryID),
             FIELD(smallMarySlot));

class RequestSetFCMToken final : public ProfileRequest {
  DECLARE_CLASS(RequestSetFCMToken, ProfileRequest);
  StringParam FCMToken;

 private:
  void Send() override {
    // The token is asked for only once the service is initialized. Each check that fails gives its
    // own reason and ends the action before FCMToken is touched.
    if (!services::FirebaseService::Initialized()) return Fail("FCM not initialized yet!");
    const std::string token = services::FirebaseService::FCMToken();
    if (token.empty()) return Fail("FCM token cannot be null or empty!");
    // Unlike RequireHub(), this check records no exception in Crashlytics.
    if (!core::Hub::Current()) return Fail("GameClient.Current is null!");
    // An output: the graph can read which token was sent, and anything it wrote here before is
    // replaced.
    FCMToken.Set(token);
    Player().RequestSetFCMToken(token, Expect<ResponseSetFCMToken>(), Failure());
  }
};
DEFINE_CLASS(RequestSetFCMToken, "Nimbra.Tilehaven.Actions.RequestSetFCMToken", FIELD(FCMToken));

}  // namespace

// Lists the actions that graphs may name. ProfileRequest and the two templates are just their
// bases and stay out.
void RegisterProfileRequests(engine::Registries& registries) {
  registries.actions.Add<RequestSetName, RequestSetAvatar, RequestSetFrame, RequestSetFrameBacking,
                         RequestSelectMatchEffect, RequestSelectTableDesign, RequestSelectCustomizableSet,
                         RequestEquipTitles, RequestSpinSmallMary, RequestSetFCMToken>();
}

}  // namespace tilehaven::actions
