// How the ranks of a lobby type are shared out over map pages. The plan outlives the lobby screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tilehaven::screens {

struct LobbyMapStruct {
  std::string lobbyType;
  int lobbyId = 0;
  std::string mapName;  // The screen's child that draws the page.
  int mapIndex = 0;
  int64_t majorRank = 0;
  int gatePerMap = 0;
  int gatesForMajorRank = 0;
  bool hasExam = false;      // It is the last page of its major rank.
  int offset = 0;            // The gates of its major rank on earlier pages.
  bool isAvailable = false;  // Otherwise the server has no such lobby, and only the name is set.
};

// Planned anew when it is empty, or when the lobby type or the number of configured ranks has changed.
std::vector<LobbyMapStruct> MapCache(const std::string& lobbyType);

}  // namespace tilehaven::screens
