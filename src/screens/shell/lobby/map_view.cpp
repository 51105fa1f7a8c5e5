/*
 * Fills one map page: Init picks the layout, switches its gates off, then opens one gate for each
 * configured rank and, where asked, the exam after them. OpenGate does the shared part for both
 * kinds of gate.
 */
#include "screens/shell/lobby/map_view.h"

#include "base/fields.h"
#include "base/log.h"
#include "core/hub/configured.h"
#include "model/config/config_rank.h"
#include "screens/shell/lobby/exam_gate.h"
#include "screens/shell/lobby/lobby_gate.h"
#include "screens/shell/local_player.h"

namespace tilehaven::screens {

constexpr int FALLBACK_LAYOUT = 4;

DEFINE_CLASS(MapViewController, "Nimbra.Tilehaven.UI.MapViewController");

void MapViewController::Init(int offset, int numOfGates, bool containsExam, const LobbyScreenSelectedDelegate& callback,
                             const ExamSelectedDelegate& examCallback) {
  hasExam = containsExam;
  // Only the names follow the fallback; the number of gates asked for stays the same.
  const int places = Child(Format("[{0}]", numOfGates)) ? numOfGates : FALLBACK_LAYOUT;
  const ui::Node layout = Child(Format("[{0}]", places));
  for (const auto& child : Owner().Children()) child->SetActive(child == layout);
  if (!layout) return;
  for (const auto& child : layout->Children()) child->SetActive(false);

  const auto ranks = core::Configured<model::ConfigRank>();
  if (!ranks) return;
  const int major = static_cast<int>(majorRank);
  // The extra step is for the exam. With major rank 2, offset 4 and 5 gates, it tries 205 to 210;
  // 210 is not configured, so the exam opens there. The first rank that is not configured ends the
  // page, with or without an exam.
  for (int i = 1; i <= numOfGates + (containsExam ? 1 : 0); ++i) {
    const int64_t rank = majorRank * 100 + offset + i;
    if (!ranks->configRankProperties.Contains(rank)) {
      if (containsExam) exam = OpenGate<ExamGateViewController>(Format("[{0}-Exam]", places), examCallback);
      if (exam) exam->SetUp(lobbyType, lobbyId, major, *LocalPlayer());
      return;
    }
    if (const auto gate = OpenGate<LobbyGateViewController>(Format("[{0}-{1}]", places, i), callback)) {
      gate->SetUp(lobbyType, lobbyId, major, static_cast<int>(rank % 100), *LocalPlayer());
      gates.push_back(gate);
    }
  }
}

template <class Gate>
Handle<Gate> MapViewController::OpenGate(const std::string& name, const LobbyScreenSelectedDelegate& onEnter) {
  const Handle<Gate> gate = Child(name).Get<Gate>();
  if (!gate) {
    log::Warning("The map {0} has no gate {1}", Owner().Name(), name);
    return nullptr;
  }
  gate->mapIndex = mapIndex;
  gate->Owner().SetActive(true);
  // Type and number are read from the map at the click.
  gate->SetOnClick({this, [this, onEnter] { onEnter(lobbyType, lobbyId); }});
  return gate;
}

}  // namespace tilehaven::screens
