/*
 * Fills the requests of the shop and the small mary, and lists the members that travel in them and
 * in the replies. The header only forward-declares CurrencyExchange, GameCurrency and
 * SmallMaryWinner, so the headers with the full types are included here.
 */
#include "model/messages/shop_messages.h"

#include "model/config/config_currency.h"
#include "model/messages/message_tables.h"
#include "model/player/game_currency.h"
#include "model/player/hall_of_fame.h"

namespace tilehaven::model {
namespace request {

DEFINE_REQUEST(RequestPlayerCurrencyExchanges);
DEFINE_REQUEST(RequestExchangeCurrency, FIELD(requestExchangeID));

RequestExchangeCurrency::RequestExchangeCurrency(std::string exchangeID)
    : RequestMessage(Class()), requestExchangeID(std::move(exchangeID)) {}

// The field has the same name as in RequestExchangeCurrency, so only the type of the message tells
// showing a popup from making the exchange.
DEFINE_REQUEST(RequestShowPopupPack, FIELD(requestExchangeID));

RequestShowPopupPack::RequestShowPopupPack(std::string exchangeID)
    : RequestMessage(Class()), requestExchangeID(std::move(exchangeID)) {}

DEFINE_REQUEST(RequestSpinSmallMary, FIELD(requestSmallMaryID));

RequestSpinSmallMary::RequestSpinSmallMary(std::string smallMaryID)
    : RequestMessage(Class()), requestSmallMaryID(std::move(smallMaryID)) {}

DEFINE_REQUEST(RequestSmallMaryWinners, FIELD(requestSmallMaryType), FIELD(requestLength));

RequestSmallMaryWinners::RequestSmallMaryWinners(std::string smallMaryType, int length)
    : RequestMessage(Class()), requestSmallMaryType(std::move(smallMaryType)), requestLength(length) {}

}  // namespace request

namespace response {

DEFINE_RESPONSE(ResponsePlayerCurrencyExchanges, FIELD(responsePlayerExchanges),
                FIELD(responsePlayerExchangesOnCooldown));

// PlayerExchange is a part of a reply and no message itself, so it goes through DEFINE_CLASS and
// is given its name as a string. It is nested in the response, hence the qualified name.
DEFINE_CLASS(ResponsePlayerCurrencyExchanges::PlayerExchange, "PlayerExchange", FIELD(exchange),
             FIELD(purchaseRemaining), FIELD(popupExpiry), FIELD(popupPriority), FIELD(expiry), FIELD(cooldown));

DEFINE_RESPONSE(ResponseExchangeCurrency, FIELD(responseObtainedCurrencies));
DEFINE_RESPONSE(ResponseShowPopupPack);
DEFINE_RESPONSE(ResponseSpinSmallMary, FIELD(responseSlot), FIELD(responseSpecial), FIELD(responseGuaranteedSpecial),
                FIELD(responseObtainedCurrencies));
DEFINE_RESPONSE(ResponseSmallMaryWinners, FIELD(responseSmallMaryWinners));

}  // namespace response

DEFINE_MESSAGE_LIST(AddShopMessages);

}  // namespace tilehaven::model
