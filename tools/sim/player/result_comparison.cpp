/*
 * Compares the winnings on the result screen with the server's record of the match and returns a
 * line for each difference, so an empty list means that they agree. PanelsOf pairs the panels of
 * the layout on show with the seats, and AmountOn reduces a label to its bare number for the
 * comparison.
 */
#include <cctype>

#include "engine/text/label.h"
#include "match/driver/game_network.h"
#include "sim/driver/person.h"
#include "sim/player/table_comparison.h"

namespace tilehaven::sim {
namespace {

using engine::SceneObject;

struct Panel {
  Handle<SceneObject> object;
  Shared<model::MatchPlayer> seat;
};

std::vector<Panel> PanelsOf(const Person& person, const model::Match& match) {
  const int mine = match::GameNetwork::Instance()->MyServerSeatID;
  const auto around = [&](int seat, const char* own, const char* next, const char* previous) {
    return std::vector<Panel>{{person.FindVisible(own), match.matchPlayers.At(seat)},
                              {person.FindVisible(next), match.GetNextPlayer(seat)},
                              {person.FindVisible(previous), match.GetPreviousPlayer(seat)}};
  };
  // The win prompt is asked first, so a bloodbath that has one is read from the winner's layout
  // too.
  if (const auto win = match.matchWinPrompt) {
    return around(win->promptPlayerSeat, "Overall Summary", "@ResultParticipant_Next", "@ResultParticipant_Previous");
  }
  if (!match.matchBloodBath) return around(mine, "Your Results", "Player 2 Results", "Player 3 Results");

  const Handle<SceneObject> rows = person.FindVisible("[Participants Container]");
  std::vector<Panel> panels;
  int next = 1;
  for (const auto& [seat, player] : match.matchPlayers) {
    // The own row comes first and the others follow in seat order: with seats 0 to 3 and 2 as
    // mine, they take the rows 1, 2, 0 and 3.
    panels.push_back({rows ? Handle<SceneObject>(rows->ChildAt(seat == mine ? 0 : next++)) : nullptr, player});
  }
  return panels;
}

// Without separators and signs of currency. A line that is not on show stands for nothing won.
std::string AmountOn(const Person& person, const SceneObject& panel, std::string_view name) {
  const Handle<SceneObject> label = panel.FindDescendant(name);
  if (!label || !person.Sees(label)) return "0";
  std::string text = label->Get<engine::Label>()->Text();
  // "$1,250" becomes "1250" and a minus stays. The letter is unsigned because isdigit is undefined
  // for negative values.
  std::erase_if(text, [](unsigned char letter) { return letter != '-' && !std::isdigit(letter); });
  return text;
}

}  // namespace

std::vector<std::string> ResultDifferences(const Person& person, const model::Match& serverView) {
  // Must follow the choice of layout in PanelsOf, since the rows name their labels differently.
  const bool rows = serverView.matchBloodBath && !serverView.matchWinPrompt;
  std::vector<std::string> differences;
  for (const auto& [panel, seat] : PanelsOf(person, serverView)) {
    // A missing panel is reported alone, in place of the differences found so far.
    if (!panel) return {Format("the result has no panel for seat {0}", seat->matchPlayerSeat)};
    const model::MatchPlayerScore& score = *seat->matchPlayerScore;
    for (const auto& [name, amount] :
         {std::pair(rows ? "[Fan Winnings]" : "@FanWinnings", score.matchPlayerFanWinnings),
          std::pair(rows ? "[Kong Winnings]" : "@KongWinnings", score.matchPlayerKongWinnings),
          std::pair(rows ? "[Total Winnings]" : "@FinalWinnings", score.matchPlayerTotalWinnings)}) {
      const std::string shown = AmountOn(person, *panel, name);
      if (shown == ToText(amount)) continue;
      differences.push_back(Format("{0} of seat {1}: the result shows [{2}], the server has [{3}]", name,
                                   seat->matchPlayerSeat, shown, amount));
    }
  }
  return differences;
}

}  // namespace tilehaven::sim
