/*
 * Builds the explaining pages of a tournament from localized texts and steps through them. An open
 * action fills the option; Fill then finds the event's asset config, makes a page and a dot for
 * every picture that the texts name, and shows the first. The next button moves currentPage, which
 * ShowPage turns into one active page and one lit dot, until a step past the last page closes the
 * screen.
 */
#include "screens/events/tournament/tournament_info_screen.h"

#include "core/records/event_asset_configs.h"
#include "engine/canvas/image.h"
#include "screens/events/tournament/event_modes.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using services::Localizable;

namespace {

class OpenTournamentInfoScreen final : public ui::OpenScreen<TournamentInfoScreenController> {
  DECLARE_CLASS(OpenTournamentInfoScreen, OpenScreen);

  EventParam onClose;
  StringParam libraryName, tournamentLobbyType;

 private:
  Option BuildOption() override {
    return {
        .tournamentLobbyType = tournamentLobbyType.Get(), .libraryName = libraryName.Get(), .onClose = Raises(onClose)};
  }
};

DEFINE_CLASS(OpenTournamentInfoScreen, "Nimbra.Tilehaven.UI.OpenTournamentInfoScreen", FIELD(onClose),
             FIELD(libraryName), FIELD(tournamentLobbyType));

// As tints, white leaves a sprite's colours as they are and DIM lowers its opacity to 35%.
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color DIM{1, 1, 1, 0.35f};

}  // namespace

DEFINE_CLASS(TournamentInfoScreenController, "Nimbra.Tilehaven.UI.TournamentInfoScreenController");

void TournamentInfoScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenTournamentInfoScreen>(registries);
}

void TournamentInfoScreenController::Fill() {
  const Handle<core::EventModeController> mode = FindEventMode(option.tournamentLobbyType);
  const auto* config =
      mode ? dynamic_cast<const core::TournamentAssetConfig*>(mode->EventAssetConfig().Get()) : nullptr;
  // Null without a mode or a config and, through dynamic_cast, for a config of another kind. The
  // text keys below are built from it, so the screen closes before it makes a page.
  if (!config) return CloseImmediately();

  currentPage = 0;
  // Opened again while open, the pages start afresh.
  Child("[Content]").Clear(true);
  Child("[Dots Content]").Clear(true);
  for (int page = 1; page <= PAGE_LIMIT; ++page) {
    const std::string key = Format("{0}.{1}.image{2}", config->EventID(), config->TournamentTag(), page);
    const std::string sprite = Localizable::Localize(key);
    // A number without a picture is left out and gets no dot, so pages and dots keep the same
    // indexes: with only images 1 and 3 named, the second page is image3.
    if (sprite.empty()) continue;
    const ui::Node item = CreateFromTemplate("[Item]", "[Content]");
    views::WriteIfPresent(item.FindChild("Title"), Localizable::Localize(key + ".title"));
    views::WriteIfPresent(item.FindChild("Message"), Localizable::Localize(key + ".message"));
    CreateFromTemplate("[Dot]", "[Dots Content]");
    const ui::Node picture = item.FindChild("Image");
    (picture ? picture : item).SetImageFromSpriteLibrary(option.libraryName, sprite);
  }
  for (const auto& page : Child("[Content]")->Children()) {
    const ui::Node picture = ui::Node(page).FindChild("Image");
    (picture ? picture : ui::Node(page)).SetColor(WHITE);
  }
  ShowPage();
}

// The dialog's close button, where the template keeps it, leaves before the last page.
void TournamentInfoScreenController::Bind() {
  Child("[Next Btn]").OnClick(this, &Self::NextPage);
  if (Child("[Close Btn]")) CloseOn("[Close Btn]");
}

void TournamentInfoScreenController::NextPage() {
  // With three pages, the third press makes this 3 and closes the screen.
  ++currentPage;
  // At or past the end, so that without pages the button still closes the screen.
  if (currentPage >= static_cast<int>(Child("[Content]")->Children().size())) return Close();
  ShowPage();
}

// One page at a time, and its dot lit.
void TournamentInfoScreenController::ShowPage() {
  int index = 0;
  for (const auto& page : Child("[Content]")->Children()) page->SetActive(index++ == currentPage);
  index = 0;
  for (const auto& dot : Child("[Dots Content]")->Children())
    ui::Node(dot).SetColor(index++ == currentPage ? WHITE : DIM);
}

}  // namespace tilehaven::screens
