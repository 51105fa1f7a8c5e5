/*
 * Lists recent winners by machine type, in pages cut to the height of the list. Switching a tab on
 * calls RequestType, whose answer reaches OnWinners, which keeps the data and draws the first
 * page; the arrows then draw other pages from the kept data without asking the server.
 * requestedType ties an answer to the open tab. Each row is a template copy that
 * SmallMaryWinnerViewController fills with the avatar and a localised sentence.
 */
#include "screens/shop/small_mary/small_mary_winners_screen.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "core/hub/hub.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/rectangle.h"
#include "model/match/match.h"
#include "model/messages/shop_messages.h"
#include "model/player/game_currency.h"
#include "model/player/hall_of_fame.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::screens {

using services::Localizable;
using ui::Node;
using WinnersData = core::SmallMaryController::SmallMaryWinnersData;

namespace {

constexpr std::string_view ROW_TEMPLATE = "[Small Mary Winner Template]";
constexpr std::string_view CONTENT = "[Small Mary Winners Content]";

class OpenSmallMaryWinnersScreen final : public ui::OpenScreen<SmallMaryWinnersScreenController> {
  DECLARE_CLASS(OpenSmallMaryWinnersScreen, OpenScreen);

  EventParam onClose;
  StringParam selectedCategory;
  // Kept for graphs that bind it: the screen fits its pages to its own list.
  IntParam playerEntriesPerPage;

 private:
  // The category is read once, on opening, and only picks the tab lit first.
  Option BuildOption() override { return {.onClose = Raises(onClose), .selectedCategory = selectedCategory.Get()}; }
};

DEFINE_CLASS(OpenSmallMaryWinnersScreen, "Nimbra.Tilehaven.UI.OpenSmallMaryWinnersScreen", FIELD(onClose),
             FIELD(selectedCategory), FIELD(playerEntriesPerPage));

// An object without a rectangle counts as height 0, which Bind turns into one row a page.
float HeightOf(const Node& object) {
  const auto rectangle = object.RectTransform();
  return rectangle ? rectangle->Height() : 0;
}

// Turns an empty id into no value, so a winner without a frame backing is passed on as having
// none.
std::optional<std::string> Named(const std::string& id) { return id.empty() ? std::nullopt : std::optional(id); }

}  // namespace

DEFINE_CLASS(SmallMaryWinnersScreenController, "Nimbra.Tilehaven.UI.SmallMaryWinnersScreenController");
DEFINE_CLASS(SmallMaryWinnerViewController, "Nimbra.Tilehaven.UI.SmallMaryWinnerViewController");

void SmallMaryWinnersScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenSmallMaryWinnersScreen>(registries);
  // ShowPage fetches this component from each row it creates, so it has to be registered along
  // with the screen.
  registries.components.Add<SmallMaryWinnerViewController>();
}

void SmallMaryWinnersScreenController::Bind() {
  const auto requests = [this](std::string_view toggle, std::string type) {
    Child(toggle).OnToggle(this, [this, type](bool on) {
      if (on) RequestType(type);
    });
  };
  requests("[Event Btn]", "event");
  requests("[Premium Btn]", "premium");
  requests("[Common Btn]", "normal");
  Child("[Prev Btn]").OnClick(this, [this] {
    // Tested again at the press, so that pageIndex stays within the pages.
    if (pageIndex > 0) ShowPage(pageIndex - 1);
  });
  Child("[Next Btn]").OnClick(this, [this] {
    if (pageIndex < maxPages - 1) ShowPage(pageIndex + 1);
  });
  CloseOn("[Close Btn]");
  // Until the first page.
  Child("[Prev Btn]").SetActive(false);
  Child("[Next Btn]").SetActive(false);

  // Measured on the template, as no row exists yet. A view of 640 with rows of 120 gives 5.33, cut
  // to 5, so a page shows no half row.
  const float rowHeight = HeightOf(GetTemplate(ROW_TEMPLATE));
  const float viewHeight = HeightOf(Child("[Small Mary Winners Viewport]"));
  // A view lower than one row still shows one a page, rather than none.
  playerEntriesPerPage = rowHeight > 0 ? std::max(1, static_cast<int>(viewHeight / rowHeight)) : 1;

  // An empty or unknown category opens the common tab.
  const std::string_view first = option.selectedCategory == "premium" ? "[Premium Btn]"
                                 : option.selectedCategory == "event" ? "[Event Btn]"
                                                                      : "[Common Btn]";
  const auto toggle = Child(first).Get<engine::Toggle>();
  // The first request comes from this tab's handler and from nowhere else, so the handlers have to
  // be attached before it is switched on.
  toggle->SetOn(true);
  // Forbidden only once a tab is lit; from then on, pressing the open tab cannot leave the screen
  // without one.
  if (const auto group = toggle->Group()) group->SetAllowAllOff(false);
}

void SmallMaryWinnersScreenController::RequestType(const std::string& type) {
  // Both callbacks compare their own type with this one, so that a late answer cannot touch a tab
  // opened since.
  requestedType = type;
  Child("[Loading]").SetActive(true);
  // A failed or refused request keeps the rows it had, but must not look as if it were still loading.
  const auto failed = [this, type](const std::string& error) {
    log::Warning("SmallMaryWinnersScreen: {0}", error);
    if (type == requestedType) Child("[Loading]").SetActive(false);
  };
  const auto winners = core::Hub::Current()->SmallMary();
  // Goes through the same path as a refused request, so the loading sign does not stay on.
  if (!winners) return failed("SmallMaryController is not initialized");
  winners->GetSmallMaryWinners(type, WINNERS_ASKED,
                               {this, [this, type](const Shared<WinnersData>& data) { OnWinners(type, data); }},
                               {this, failed});
}

void SmallMaryWinnersScreenController::OnWinners(const std::string& type, const Shared<WinnersData>& data) {
  // The answer for a tab that the player has left must not fill the one that is open.
  if (type != requestedType) return;
  if (!data || !data->data) {
    log::Warning("SmallMaryWinnersScreen: the server sent no {0} winners", type);
    Child("[Loading]").SetActive(false);
    return;
  }
  // Kept because the arrows draw later pages from it. It is replaced only by an answer that has
  // data, which is why ShowPage can read the inner list without a test of its own.
  smallMaryWinnersData = data;
  const int count = static_cast<int>(data->data->responseSmallMaryWinners.size());
  pageIndex = 0;
  // Rounds up: with 5 rows a page, 23 winners give 27 / 5 = 5 pages and 20 give 24 / 5 = 4. An
  // empty list gives 0, raised to 1 so that the counter reads 1/1.
  maxPages = std::max(1, (count + playerEntriesPerPage - 1) / playerEntriesPerPage);
  ShowPage(0);
  Child("[Loading]").SetActive(false);
}

// The caller has to pass a page from 0 to maxPages - 1; it is not checked here.
void SmallMaryWinnersScreenController::ShowPage(int page) {
  if (!smallMaryWinnersData) return;
  pageIndex = page;
  const Node content = Child(CONTENT);
  // The old rows go first, or the new page would be added below them.
  content.Clear(true);
  const auto& winners = smallMaryWinnersData->data->responseSmallMaryWinners;
  // The last page may be short: with 23 winners and 5 a page, page 4 runs from 20 up to, but not
  // including, 23.
  const int end = std::min((page + 1) * playerEntriesPerPage, static_cast<int>(winners.size()));
  for (int i = page * playerEntriesPerPage; i < end; ++i) {
    // An empty entry is left out without a replacement, so its page shows one row fewer.
    if (!winners[i]) continue;
    CreateFromTemplate(ROW_TEMPLATE, content).Get<SmallMaryWinnerViewController>()->UpdateEntry(*winners[i]);
  }
  Child("[Page Counter]").SetText(Format("{0}/{1}", page + 1, maxPages));
  // A page button is there only where it leads.
  Child("[Prev Btn]").SetActive(page > 0);
  Child("[Next Btn]").SetActive(page < maxPages - 1);
}

void SmallMaryWinnerViewController::UpdateEntry(const model::SmallMaryWinner& winner) {
  if (const auto badge = Child("[Player Avatar]").Get<views::PlayerAvatarFrameViewController>()) {
    badge->SetAvatarLevel(winner.playerAvatarLevel);
    badge->SetAvatar(winner.playerAvatar);
    badge->SetFrameBackingLevel(winner.playerEquippedFrameBackingLevel);
    badge->SetFrameBacking(Named(winner.playerEquippedFrameBacking));
  }
  const services::ParameterList season = {{"season", Format("{0:N0}", winner.smallMarySeason)}};
  // The name is looked up by the machine's type first and by its id only as a fallback, the
  // reverse of the roulette's title. Both lookups get the season, so either text may include it.
  const std::string machine =
      Localizable::Localize("smallmary." + winner.smallMaryType + ".name", season,
                            Localizable::Localize("smallmary." + winner.smallMaryID + ".name", season));
  // Stands in for an absent reward, so that the row still names the player and the machine.
  const model::GameCurrency none;
  const model::GameCurrency& reward = winner.smallMaryReward ? *winner.smallMaryReward : none;
  Child("[Details]")
      .SetText(Localizable::Localize("smallmary.winner.entry.details",
                                     {{"playerName", winner.playerName},
                                      {"rewardName", GetCurrencyName(reward)},
                                      {"rewardSource", machine},
                                      {"rewardQuantity", Format("{0:N0}", reward.currencyAmount)}}));
}

// Match effects and table designs are tried first, since their names depend on the item's id as
// well as its type. Anything else is looked up by its type in lower case, so GEMS gives the key
// common.currency.gems.
std::string SmallMaryWinnerViewController::GetCurrencyName(const model::GameCurrency& currency) {
  constexpr std::string_view SKIN_NAME = "matchCustomizationGallery.{0}.info.title.{1}";
  if (const auto effect = model::Match::MatchEffectTypeFromCurrencyTypeString(currency.currencyType)) {
    return Localizable::Localize(Format(SKIN_NAME, EnumName(*effect), currency.currencyTypeDetail));
  }
  if (const auto design = model::Match::TableDesignTypeFromCurrencyTypeString(currency.currencyType)) {
    return Localizable::Localize(Format(SKIN_NAME, EnumName(*design), currency.currencyTypeDetail));
  }
  return Localizable::Localize("common.currency." + ToLower(currency.currencyType));
}

}  // namespace tilehaven::screens
