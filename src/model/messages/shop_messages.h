// The shop's exchanges and the small mary slot machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/messages/message_bases.h"

namespace tilehaven::model {

// Declared by name only, as Shared pointers to them are all this header holds. Code that looks
// inside one has to include the full type, as the source file does.
struct CurrencyExchange;
class GameCurrency;
class SmallMaryWinner;

namespace request {

class RequestPlayerCurrencyExchanges : public RequestMessage {
  DECLARE_CLASS(RequestPlayerCurrencyExchanges, RequestMessage);
};

class RequestExchangeCurrency : public RequestMessage {
  DECLARE_CLASS(RequestExchangeCurrency, RequestMessage);

  RequestExchangeCurrency() = default;
  explicit RequestExchangeCurrency(std::string exchangeID);

  std::string requestExchangeID;
};

// Records that an exchange's popup was shown.
class RequestShowPopupPack : public RequestMessage {
  DECLARE_CLASS(RequestShowPopupPack, RequestMessage);

  RequestShowPopupPack() = default;
  explicit RequestShowPopupPack(std::string exchangeID);

  std::string requestExchangeID;
};

class RequestSpinSmallMary : public RequestMessage {
  DECLARE_CLASS(RequestSpinSmallMary, RequestMessage);

  RequestSpinSmallMary() = default;
  explicit RequestSpinSmallMary(std::string smallMaryID);

  std::string requestSmallMaryID;
};

class RequestSmallMaryWinners : public RequestMessage {
  DECLARE_CLASS(RequestSmallMaryWinners, RequestMessage);

  RequestSmallMaryWinners() = default;
  // Nothing here ties the reply to the length asked for, so a reader of the winners goes by the
  // size of the returned vector.
  RequestSmallMaryWinners(std::string smallMaryType, int length);

  std::string requestSmallMaryType;
  int requestLength{};
};

}  // namespace request

namespace response {

class ResponsePlayerCurrencyExchanges : public PlayerResponse {
  DECLARE_CLASS(ResponsePlayerCurrencyExchanges, PlayerResponse);

  // Pairs an exchange with what is particular to this player: the purchases left, the popup and
  // the times.
  struct PlayerExchange {
    DECLARE_STRUCT(PlayerExchange);

    Shared<CurrencyExchange> exchange;
    // A count that the JSON lacks reads as 0, the same as a 0 that was sent, so the two cannot be
    // told apart.
    int purchaseRemaining = 0;
    // Empty when no time was sent, so check it before reading, as with the other two times here.
    std::optional<DateTime> popupExpiry;
    int popupPriority = 0;
    std::optional<DateTime> expiry;
    std::optional<DateTime> cooldown;  // When it is offered again.
  };

  // The list an exchange is in, and no flag in PlayerExchange, says whether it is on cooldown.
  std::vector<Shared<PlayerExchange>> responsePlayerExchanges;
  std::vector<Shared<PlayerExchange>> responsePlayerExchangesOnCooldown;
};

class ResponseExchangeCurrency : public PlayerResponse {
  DECLARE_CLASS(ResponseExchangeCurrency, PlayerResponse);

  std::vector<Shared<GameCurrency>> responseObtainedCurrencies;
};

class ResponseShowPopupPack : public PlayerResponse {
  DECLARE_CLASS(ResponseShowPopupPack, PlayerResponse);
};

class ResponseSpinSmallMary : public PlayerResponse {
  DECLARE_CLASS(ResponseSpinSmallMary, PlayerResponse);

  int responseSlot{};  // Where the machine stopped.
  bool responseSpecial{};
  bool responseGuaranteedSpecial{};
  std::vector<Shared<GameCurrency>> responseObtainedCurrencies;
};

// Derives from ResponseMessage, not from PlayerResponse like the other shop replies, so it brings
// no updated player.
class ResponseSmallMaryWinners : public ResponseMessage {
  DECLARE_CLASS(ResponseSmallMaryWinners, ResponseMessage);

  std::vector<Shared<SmallMaryWinner>> responseSmallMaryWinners;
};

}  // namespace response
}  // namespace tilehaven::model
