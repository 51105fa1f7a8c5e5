/*
 * Lays out a scrolling map once, on its first run, and handles clicks on the gates that lie on it.
 * The gates share one static handle to the selected gate, through which a newly clicked gate finds
 * the one that it must close.
 */
#include "ui/widgets/saga_map.h"

#include "base/log.h"
#include "engine/canvas/rectangle.h"

namespace tilehaven::ui {

using namespace engine;

DEFINE_CLASS(SagaMap, "SagaMap");
DEFINE_CLASS(SagaMapGate, "SagaMapGate", FIELD(Selected));

void SagaMap::OnFirstRun() {
  const Node content = Get("Content");
  SceneObject& map = content->ChildAt(0);
  const Handle<Rectangle> view = Get<Rectangle>("Scroll View");

  // The box starts at a real corner of the view, not at zero, so that it holds nothing beyond the
  // rectangles. The view is among them, so the content is at least as large as the view.
  Vec2 min(content->PointToLocal(view->WorldCorners().front()));
  Vec2 max = min;
  std::vector<Handle<Rectangle>> areas = map.FindAllInChildren<Rectangle>();
  areas.push_back(view);
  for (const Handle<Rectangle>& area : areas) {
    for (const Vec3 corner : area->WorldCorners()) {
      const Vec2 point(content->PointToLocal(corner));
      min = glm::min(min, point);
      max = glm::max(max, point);
    }
  }

  // The position is read before the resize, so that the final one does not depend on what the
  // resize does to the map. With min (-300, -50) and max (900, 650) the content becomes 1200 by
  // 700 and moves by (-300, -50), while the map moves by (300, 50) inside it.
  const Vec3 mapPosition = map.LocalPosition();
  const Vec3 shift(min, 0);
  content.RectTransform()->SetSize(max - min);
  map.SetLocalPosition(mapPosition - shift);
  content->SetLocalPosition(content->LocalPosition() + shift);
}

void SagaMapGate::OnFirstRun() {
  constexpr std::pair<std::string_view, std::string_view> SAMPLE_TEXTS[] = {
      {"[Boost Container]/[Amount]", "1/3"},
      {"[Chips Container]/[Amount]", "123"},
      {"[Bet Amount]", "x 99"},
      {"[Win Amount]", "W +11"},
      {"[Lose Amount]", "L -22"},
      {"[Table Limit Amount]", "1-500K"},
      {"[Rank Name]", "Rookie XI"},
      {"[Rank]", "XVI"},
  };

  Get("[Lock]").SetActive(false);
  Get("[Current Stats Container]").SetActive(false);
  for (const auto& [name, text] : SAMPLE_TEXTS) Get(name).SetText(text);
  BindButton("[Gate Icon]", {this, &SagaMapGate::Clicked});
  BindButton("[Enter Btn]", {this, &SagaMapGate::EnterButton});
}

void SagaMapGate::SetSelected(bool selected) {
  Selected = selected;
  Get("[Current Stats Container]").SetActive(selected);
  Get("[Badge Container]").SetActive(!selected);
}

void SagaMapGate::Clicked() {
  // The shared handle is emptied first, so a click on the selected gate closes it and leaves the
  // handle empty. With gate A open, a click on B closes A, then stores and opens B.
  const Handle<SagaMapGate> previous = std::exchange(PreviousSelectedGate, nullptr);
  if (previous) previous->SetSelected(false);
  if (previous.Get() == this) return;
  PreviousSelectedGate = this;
  SetSelected(true);
}

void SagaMapGate::EnterButton() { log::Info("Enter"); }

}  // namespace tilehaven::ui
