// The requests of PlayerController, and the check of a new name.
#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "base/unicode.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "model/messages/login_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/shop_messages.h"
#include "services/localization/localizable.h"

namespace tilehaven::core {
namespace {

namespace request = model::request;
namespace response = model::response;

// Both limits are inclusive and count UTF-16 units. The lower one is used a second time, for the
// number of valid characters.
constexpr size_t SHORTEST_NAME = 3;
constexpr size_t LONGEST_NAME = 19;

// The server reads names in 16-bit units, and so knows no digit beyond U+FFFF.
bool IsNameCharacter(char32_t c) {
  // The range 0x4E00 to 0x9FFF is the main block of Chinese ideographs; the extension blocks lie
  // outside it. A space is not accepted here, because ValidateNewName counts spaces separately.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c <= 0xFFFF && IsDecimalDigit(c));
}

// The text is independent of the verdict: an accepted name may carry one too, as a note.
PlayerValidationResult Verdict(bool accepted, std::string_view key, std::string_view defaultText) {
  return {accepted, services::Localizable::Localize(key, {}, defaultText)};
}

// An empty id travels as no value, not as an empty string.
std::optional<std::string> NoneIfEmpty(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional(text);
}

}  // namespace

// The checks run in a fixed order and the first that applies gives the verdict, so a name with
// several problems reports one reason.
PlayerValidationResult PlayerController::ValidateNewName(std::string_view name) {
  // A character beyond U+FFFF takes two units, so ten of them make 20 and are too long, although
  // they are ten characters.
  const size_t length = Utf16Length(name);
  if (length < SHORTEST_NAME) {
    return Verdict(false, "register.error.insufficientCharacters", "Please use at least 3 characters.");
  }
  if (length > LONGEST_NAME) {
    return Verdict(false, "register.error.tooMuchCharacters", "Name is too long. Maximum of 19 characters allowed.");
  }

  const std::u32string characters = DecodeUtf8(name);
  const size_t valid = std::ranges::count_if(characters, IsNameCharacter);
  // Length alone is not enough: "a b" has 3 units and passes the check above, but only 2 valid
  // characters, and stops here.
  if (valid < SHORTEST_NAME) {
    return Verdict(false, "register.error.insufficientValidChar",
                   "Name must contain at least 3 valid characters (A-Z, a-z, 0-9 or Chinese characters).");
  }
  // Whatever is neither valid nor a plain space makes the sum fall short. "abc!" gives 3 + 0 < 4
  // and is refused; "a b c" gives 3 + 2 = 5 and passes. A tab is not U+0020, so it is refused as
  // well.
  if (valid + std::ranges::count(characters, U' ') < characters.size()) {
    return Verdict(false, "register.error.invalidChar",
                   "Name must only contain English alphanumeric characters (A-Z, a-z or 0-9), whitespace or Chinese "
                   "characters");
  }

  // UTF-8 spends one byte on ASCII characters only, so equal counts mean pure ASCII. " abc" has 4
  // of both and gets the note; a name with a Chinese character is accepted without it, even with
  // spaces at the ends.
  const bool isAscii = characters.size() == name.size();
  if (isAscii && (name.starts_with(' ') || name.ends_with(' '))) {
    return Verdict(true, "register.note.leadTrailSpaces",
                   "Please note that leading/trailing whitespaces will be removed.");
  }
  return {true, {}};
}

template <class Response>
void PlayerController::Send(std::string operation, Shared<model::RequestMessage> message, OnReply onSuccess,
                            OnError onError, Apply apply) {
  // The record is applied before onSuccess runs, so with the default `apply` the callback already
  // reads the new values from the controller.
  const auto onReply = [this, apply, onSuccess](const Shared<model::ResponseMessage>& reply) {
    const Shared<Response> expected = reply.As<Response>();
    // A reply of another class or without a status leaves the record alone, but is still passed
    // on. `apply` decides what becomes of the player: UpdateController by default, HoldBack for a
    // spin, ApplyPushToken for a token.
    if (expected && reply->responseStatus && reply->IsResponseSuccess()) (this->*apply)(expected->responsePlayer);
    onSuccess(reply);
  };
  const auto onFailure = [operation, onError](const std::string& error) {
    if (!operation.empty()) log::Warning("{0} failed: {1}", operation, error);
    onError(error);
  };
  gameClient->DoRequestMessage(message, {this, onReply}, {this, onFailure});
}

// Neither Model() nor the update event notices this. A second held record replaces the first.
void PlayerController::HoldBack(Shared<model::Player> player) { cachedPlayerModel = std::move(player); }

// As the `apply` of its request, this runs for successful replies only, so a refused token is not
// logged as a success.
void PlayerController::ApplyPushToken(Shared<model::Player> player) {
  UpdateController(std::move(player));
  log::Info("ResponseSetFCMToken Success!");
}

void PlayerController::RequestSetName(std::string name, OnReply onSuccess, OnError onError) {
  // Nothing is sent or logged in this case. Only `result` is looked at, so the note on leading or
  // trailing spaces does not stop the request, and the name goes out as typed.
  if (const PlayerValidationResult check = ValidateNewName(name); !check.result) return onError(check.reason);
  Send<response::ResponseSetName>("RequestSetName", MakeShared<request::RequestSetName>(std::move(name)), onSuccess,
                                  onError);
}

void PlayerController::RequestSetShowHints(bool showHints, OnReply onSuccess, OnError onError) {
  Send<response::ResponseSetShowHints>("RequestSetShowHints", MakeShared<request::RequestSetShowHints>(showHints),
                                       onSuccess, onError);
}

void PlayerController::RequestSetAvatar(std::string avatar, OnReply onSuccess, OnError onError) {
  Send<response::ResponseSetAvatar>("RequestSetAvatar", MakeShared<request::RequestSetAvatar>(std::move(avatar)),
                                    onSuccess, onError);
}

void PlayerController::RequestSetFrame(std::string frame, OnReply onSuccess, OnError onError) {
  // The same message as in RequestEquipBorder; the two differ only in the name under which a
  // failure is logged.
  Send<response::ResponseEquipBorder>("RequestSetFrame", MakeShared<request::RequestEquipBorder>(std::move(frame)),
                                      onSuccess, onError);
}

void PlayerController::RequestEquipBorder(std::string frame, OnReply onSuccess, OnError onError) {
  Send<response::ResponseEquipBorder>("RequestEquipBorder", MakeShared<request::RequestEquipBorder>(std::move(frame)),
                                      onSuccess, onError);
}

void PlayerController::RequestSetFrameBacking(std::string frameBacking, OnReply onSuccess, OnError onError) {
  // "Default" stands for no backing in the message and is sent as no value. Any other id goes
  // unchanged, an empty one included.
  const auto id = frameBacking == "Default" ? std::nullopt : std::optional(std::move(frameBacking));
  Send<response::ResponseEquipFrameBacking>("RequestSetFrameBacking", MakeShared<request::RequestEquipFrameBacking>(id),
                                            onSuccess, onError);
}

void PlayerController::RequestSelectMatchEffect(std::string type, std::string effect, OnReply onSuccess,
                                                OnError onError) {
  Send<response::ResponseSelectMatchEffect>(
      "RequestSelectMatchEffect", MakeShared<request::RequestSelectMatchEffect>(std::move(type), NoneIfEmpty(effect)),
      onSuccess, onError);
}

void PlayerController::RequestSelectTableDesign(std::string part, std::string design, OnReply onSuccess,
                                                OnError onError) {
  Send<response::ResponseSelectTableDesign>(
      "RequestSelectTableDesign", MakeShared<request::RequestSelectTableDesign>(std::move(part), NoneIfEmpty(design)),
      onSuccess, onError);
}

void PlayerController::RequestEquipTitles(std::vector<model::AchievementType> titles, OnReply onSuccess,
                                          OnError onError) {
  Send<response::ResponseEquipTitles>("RequestEquipTitles", MakeShared<request::RequestEquipTitles>(std::move(titles)),
                                      onSuccess, onError);
}

void PlayerController::RequestSetFCMToken(std::string token, OnReply onSuccess, OnError onError) {
  Send<response::ResponseSetFCMToken>("RequestSetFCMToken", MakeShared<request::RequestSetFCMToken>(std::move(token)),
                                      onSuccess, onError, &PlayerController::ApplyPushToken);
}

void PlayerController::RequestSpinSmallMary(std::string smallMaryID, OnReply onSuccess, OnError onError) {
  // onSuccess runs while the controller still shows the record from before the spin. The caller
  // has to follow with UpdateCachedController once the result may be seen.
  Send<response::ResponseSpinSmallMary>("RequestSpinSmallMary",
                                        MakeShared<request::RequestSpinSmallMary>(std::move(smallMaryID)), onSuccess,
                                        onError, &PlayerController::HoldBack);
}

void PlayerController::RequestPlayerGameData(OnReply onSuccess, OnError onError) {
  // With the empty operation name a failure is not logged, but onError still receives it.
  Send<response::ResponsePlayerGameData>({}, request::Create<request::RequestPlayerGameData>(), onSuccess, onError);
}

}  // namespace tilehaven::core
