// Up to four pages that explain a tournament, each with its picture, a row of dots and a button to the next page.
// The texts name the pictures, so each language may have its own.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct TournamentInfoScreenOption {
  std::string tournamentLobbyType;
  std::string libraryName;  // The sprite library of the pictures.
  // At every close.
  Callback<> onClose;
};

class TournamentInfoScreenController final
    : public ui::Screen<TournamentInfoScreenController, TournamentInfoScreenOption> {
  DECLARE_CLASS(TournamentInfoScreenController, Screen);

  using TournamentInfoScreenOption = screens::TournamentInfoScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Info Popup";
  static void Register(engine::Registries& registries);

  static constexpr int PAGE_LIMIT = 4;

 private:
  void Fill() override;
  void Bind() override;

  void NextPage();
  void ShowPage();

  int currentPage = 0;
};

}  // namespace tilehaven::screens
