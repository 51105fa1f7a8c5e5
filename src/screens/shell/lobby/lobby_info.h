// The card of one lobby: its name, picture and stakes, and whether the player's chips fit it. Every child is optional.
#pragma once

#include <string>

#include "model/fwd.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

class LobbyInfoViewController final : public ui::UIViewController {
  DECLARE_CLASS(LobbyInfoViewController, UIViewController);

  int LobbyId() const { return lobbyId; }
  void SetLobbyId(int value) { Change(lobbyId, value); }
  const std::string& LobbyType() const { return lobbyType; }
  void SetLobbyType(std::string value) { Change(lobbyType, std::move(value)); }
  // Nothing is drawn unless both have a name.
  int64_t MajorRank() const { return majorRank; }
  void SetMajorRank(int64_t value) { Change(majorRank, value); }
  int64_t MinorRank() const { return minorRank; }
  void SetMinorRank(int64_t value) { Change(minorRank, value); }
  // Holds the redrawing back while several of the above are changed.
  bool RestrictUpdate() const { return restrictUpdate; }
  void SetRestrictUpdate(bool value) { Change(restrictUpdate, value); }

  void RefreshLobbyInfo();

  // The card is never shown as disabled.
  bool SkipRestrictionChecking = false;

 private:
  void OnFirstRun() override;

  template <class T>
  void Change(T& member, T value) {
    if (member == value) return;
    member = std::move(value);
    if (Started() && !restrictUpdate) RefreshLobbyInfo();
  }
  Shared<model::Lobby> FindLobby() const;
  void ShowStakes(const model::Lobby& lobby);
  void ShowRestriction(const model::Lobby& lobby);

  int lobbyId = 0;
  std::string lobbyType;
  int64_t majorRank = 0;
  int64_t minorRank = 0;
  bool restrictUpdate = false;
};

}  // namespace tilehaven::screens
