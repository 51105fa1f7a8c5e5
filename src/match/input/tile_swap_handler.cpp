/*
 * Runs the overlay for choosing swap tiles and animates the swaps. A press picks the nearest hand
 * tile, whose likeness flies into the first free slot while the hand tile itself is hidden; giving
 * it back flies the likeness home and shows the hand tile again. A slot's Visible flag marks it as
 * taken, and the search for a free slot, the selection and the controls all rely on it. The
 * routines move tiles by lists of flights that start one after another.
 */
#include "match/input/tile_swap_handler.h"

#include "base/run_state_fwd.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/input/input.h"
#include "engine/tween/look_tweens.h"
#include "engine/tween/pose_tweens.h"
#include "match/driver/game_network.h"
#include "match/hud/table_ui.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/hand_picking.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "match/tiles/tile_manager.h"
#include "match/tiles/tile_row.h"
#include "platform/random.h"
#include "services/localization/localization_dictionary.h"

namespace tilehaven::match {

using namespace engine;

namespace {

constexpr float FLIGHT_SECONDS = 0.35f;
constexpr float BETWEEN_TILES = 0.1f;
constexpr float FADE_SECONDS = 0.25f;
constexpr float CLOSED_SCALE = 0.1f;

struct Flight {
  Handle<Tile> tile;
  Vec3 destination;
  // Empty leaves the tile's scale alone.
  std::optional<float> scale;
};

// Flights overlap, since the wait between starts is shorter than a flight, and the routine does
// not wait for landings by itself. Three flights of 0.35 seconds start at 0, 0.1 and 0.2; the loop
// ends at 0.3 but the last tile lands at 0.55, so a caller that needs them all down must cover the
// rest with `pauseAfter`.
Routine FlyInTurn(std::vector<Flight> flights, float seconds, Ease ease, float pauseAfter) {
  for (const Flight& flight : flights) {
    flight.tile->Animate_FlyTo(flight.destination, seconds, ease);
    if (flight.scale) flight.tile->Animate_ScaleTo(*flight.scale, seconds, ease);
    co_await Seconds(BETWEEN_TILES);
  }
  if (pauseAfter > 0) co_await Seconds(pauseAfter);
}

void SetDiscardInputActive(bool active) {
  if (const Handle<DiscardTileHandler> discards = DiscardTileHandler::KnownInstance()) {
    discards->Owner().SetActive(active);
  }
}

}  // namespace

DEFINE_CLASS(TileSwapSlot, "TileSwapSlot");

void TileSwapSlot::OnCreate() {
  const ui::Node self = Owner();
  self.BindVariable(BtnX, "Btn X");
  self.BindVariable(Tile, "TileTemplate");
  // Copied before the template first moves, so the copy keeps the resting place that later flights
  // aim at.
  const Handle<SceneObject> home = Tile->Owner().Copy(Tile->Owner().Parent());
  home->SetActive(false);
  OriginalTileSlot = home->Get<match::Tile>();
  // Pressing the tile itself gives it back just as its X does.
  for (const std::string_view button : {"Btn X", "TileBtn X"}) {
    self.FindChild(button).OnClick(this, [this] { TileSwapHandler::Instance()->XButton(this); });
  }
}

void TileSwapSlot::SetVisible(bool visible) {
  Visible = visible;
  Tile->Owner().SetActive(visible);
  BtnX->Owner().SetActive(visible);
  // A slot used before may still be grey from LockSelection.
  if (visible) Tile->SetGreyed(false);
}

void TileSwapSlot::Empty() {
  Tile->StopTweens();
  SelectedHandTile = nullptr;
  SetVisible(false);
}

DEFINE_CLASS(TileSwapHandler, "TileSwapHandler", METHOD(LockSelection));

void TileSwapHandler::OnCreate() {
  Base::OnCreate();
  CanvasGroup = Get<engine::CanvasGroup>();
  Container = Owner().ChildAt(0);
  Get<Canvas>()->SetCamera(nullptr);
  // ShowPrompt switches slots on as needed, so those that are inactive now must be found too.
  Slots = Owner().FindAllInChildren<TileSwapSlot>(Inactive::Include);
  Reset();
}

// Tied to the overlay's own activation, so both Reset and FadeOut hand discard input back without
// further calls.
void TileSwapHandler::OnEnable() { SetDiscardInputActive(false); }
void TileSwapHandler::OnDisable() { SetDiscardInputActive(true); }

void TileSwapHandler::Reset() {
  // A tile still on its way back would land in whatever hand is dealt next.
  for (const Handle<TileSwapSlot>& slot : Slots) slot->Empty();
  Owner().SetActive(false);
}

void TileSwapHandler::ShowPrompt(int numberOfTileSwap) {
  if (IsActive()) return;
  for (int index = 0; const Handle<TileSwapSlot>& slot : Slots) {
    slot->Empty();
    // With three tiles to swap, slots 0 to 2 are switched on and the rest off, which also keeps
    // FindEmptySlot from offering them.
    slot->Owner().SetActive(index++ < numberOfTileSwap);
  }
  LockSelection(false);
  // Scale and alpha are set to their closed values first, so that the tweens open the overlay from
  // there.
  Container->SetLocalScale(Vec3(CLOSED_SCALE));
  CanvasGroup->SetAlpha(0);
  FadeOverlayTo(1, 1);
  Owner().SetActive(true);

  const Handle<services::Localize> prompt = Get<services::Localize>("[Prompt Label]");
  prompt->DoLocalize();
  prompt->SubstituteHash(numberOfTileSwap);
}

Routine TileSwapHandler::FadeOut() {
  FadeOverlayTo(CLOSED_SCALE, 0);
  // The object stays active until the tweens are over; discard input therefore returns only after
  // the fade.
  co_await Seconds(FADE_SECONDS);
  Owner().SetActive(false);
}

void TileSwapHandler::FadeOverlayTo(float scale, float alpha) const {
  ScaleTo(Container, scale, FADE_SECONDS).Ease(Ease::OutBack);
  FadeTo(CanvasGroup, alpha, FADE_SECONDS);
}

void TileSwapHandler::OnFrame() {
  if (!Input::PointerWentDown() || Input::PointerOverUi()) return;
  const Shared<model::MatchPlayer> me = GameNetwork::GetMatchPlayerMe();
  if (me && GameNetwork::GetTileSwapMatchActionPrompt(me)) TileFlyToSelection(FindNearestTileToMouse());
}

Handle<TileSwapSlot> TileSwapHandler::FindEmptySlot() const {
  const auto found = std::ranges::find_if(Slots, [](auto& slot) { return slot->Owner().IsActive() && !slot->Visible; });
  return found == Slots.end() ? nullptr : *found;
}

void TileSwapHandler::TileFlyToSelection(const Handle<Tile>& tile) {
  const Handle<TileSwapSlot> slot = FindEmptySlot();
  // A press beside the hand or with all slots taken ends here.
  if (!tile || !slot) return;
  // The flight aims at the slot's place as it is now.
  CompleteTweens(Container);
  slot->Tile->CopyReplace(*tile);
  slot->Tile->FlyTo(slot->OriginalTileSlot, FLIGHT_SECONDS, Ease::OutQuad, 0);
  slot->SelectedHandTile = tile;
  // The hand tile is hidden rather than removed, so it can mark the way back and be shown again.
  tile->Owner().SetActive(false);
  slot->SetVisible(true);
}

void TileSwapHandler::XButton(Handle<TileSwapSlot> tss) {
  // The X goes at once, but the slot stays taken until its tile has landed.
  tss->BtnX->Owner().SetActive(false);
  if (tss->SelectedHandTile) FlyBackToHand(tss);
}

void TileSwapHandler::FlyBackToHand(const Handle<TileSwapSlot>& slot) {
  slot->Tile->StopTweens();
  slot->Tile->FlyTo(slot->SelectedHandTile, FLIGHT_SECONDS, Ease::InQuad, 0).OnComplete(this, [this, slot] {
    TileArrivedBackInHand(*slot);
  });
}

void TileSwapHandler::TileArrivedBackInHand(TileSwapSlot& slot) {
  if (const Handle<Tile> handTile = slot.SelectedHandTile) {
    // The slot's tile may have received a new ID from AnimateTileSwapWithPool, which the hidden
    // hand tile does not know yet. If the hand tile no longer exists, the hand rows are resynced
    // instead.
    handTile->SetTileID(slot.Tile->TileID());
    handTile->Owner().SetActive(true);
  } else {
    GameController::Instance()->ResyncAllParticipantsHandRow();
  }
  // Comes last, because it clears the SelectedHandTile read above.
  slot.Empty();
}

void TileSwapHandler::LockSelection(bool locked) {
  for (const Handle<Tile>& tile : GetSelectedTiles()) tile->SetGreyed(locked);
  ShowControls(!locked);
  // Unlocking changes only what is shown; nothing is sent.
  if (locked) GameNetwork::Instance()->LockTileSwapSelection();
}

void TileSwapHandler::ShowControls(bool show) {
  for (const Handle<TileSwapSlot>& slot : Slots) slot->BtnX->Owner().SetActive(show && slot->Visible);
  Get("Prompt").SetActive(show);
}

std::vector<Handle<Tile>> TileSwapHandler::GetSelectedTiles() const {
  std::vector<Handle<Tile>> tiles;
  for (const Handle<TileSwapSlot>& slot : Slots) {
    if (slot->Visible) tiles.push_back(slot->Tile);
  }
  return tiles;
}

void TileSwapHandler::ResetAllVisibleSlotToEmpty() {
  for (const Handle<TileSwapSlot>& slot : Slots) {
    // Must precede Empty, which forgets the hand tile without showing it.
    if (slot->SelectedHandTile) slot->SelectedHandTile->Owner().SetActive(true);
    slot->Empty();
  }
}

Routine TileSwapHandler::AutoTileSwapSelection(model::TileList serverTiles) {
  for (const Shared<model::Tile>& serverTile : serverTiles) {
    const Handle<Tile> tile = serverTile->GetClientTileFromList(LocalHand()->TileList);
    if (!tile) continue;
    TileFlyToSelection(tile);
    // Repeated after each pick, because filling a slot shows its X again.
    ShowControls(false);
    co_await Seconds(FLIGHT_SECONDS);
  }
}

Routine TileSwapHandler::AnimateTileSwapWithPool(std::vector<Handle<Tile>> selectedTiles,
                                                 std::optional<model::TileList> newTiles) {
  // After a time-out the selection was never locked, but it is too late to change it.
  ShowControls(false);
  const Vec3 pool = match::TableUI::Instance()->Owner().Position() + Vec3(0, 50, -150);
  std::vector<Flight> away, back;
  for (const Handle<Tile>& tile : selectedTiles) {
    // Settles the tiles first, so that the positions and scales stored in `back` are those at
    // rest.
    CompleteTweens(tile->Owner());
    away.push_back({tile, pool, 0});
    back.push_back({tile, tile->Owner().Position(), tile->Owner().LocalScale().x});
  }
  // The pause outlasts the final flight, so the tiles have shrunk to nothing before their IDs
  // change.
  co_await FlyInTurn(away, FLIGHT_SECONDS, Ease::OutQuad, 1);

  if (newTiles) {
    if (newTiles->size() != selectedTiles.size()) co_return log::Info("TILE SWAP COUNT MISMATCH");
    // New tiles are matched to the selection by index.
    for (size_t i = 0; i < selectedTiles.size(); ++i) selectedTiles[i]->SetTileID((*newTiles)[i]->tileID);
  }
  co_await FlyInTurn(back, FLIGHT_SECONDS, Ease::OutQuad, 0);
}

Routine TileSwapHandler::ReturnSelectionToHand() {
  if (!IsActive()) co_return;
  for (const Handle<TileSwapSlot>& slot : Slots) {
    if (!slot->Visible) continue;
    slot->Tile->SetGreyed(false);
    FlyBackToHand(slot);
    co_await Seconds(BETWEEN_TILES);
  }
  // The last flight began 0.1 seconds ago and takes 0.35, so this wait lets it land before the
  // overlay fades.
  co_await Seconds(FLIGHT_SECONDS);
  co_await FadeOut();
}

Routine TileSwapHandler::AnimateTileSelection(int clientseatid, int tilecount) {
  constexpr int MIDDLE_SLOT = 7;

  const Handle<TileRow> hand = ParticipantManager::Instance()->GetParticipantByClientSeat(clientseatid)->HandRow;
  const Vec3 centre = hand->GetPosition(MIDDLE_SLOT) + UP * 50.0f;
  // In a row that runs from right to left the spacing is reversed too, so the raised tiles keep
  // the order of the hand.
  const Vec3 spacing = hand->Owner().Right() * TileManager::TileSize.x * (hand->FlipRightToLeft ? -1.5f : 1.5f);
  // At least one tile stays in the hand. An empty hand gives -1, and the loop below does not run.
  const int count = std::min(tilecount, hand->Count() - 1);

  std::vector<Flight> rise, intoPool, outOfPool, down;
  for (int j = 0, picked = -1; j < count; ++j) {
    // Each pick starts after the previous one, so no tile is taken twice, and the upper bound
    // leaves room for the picks still to come: for 3 of 14 tiles it is 11, then 12, then 13.
    picked = Use<platform::Random>().Int(picked + 1, hand->Count() - count + j);
    const Handle<Tile> tile = hand->TileList.at(picked);
    // Centres the group: three tiles get offsets of -1, 0 and 1 spacings, two get -0.5 and 0.5.
    const Vec3 raised = centre + (j - (count - 1) / 2.0f) * spacing;
    rise.push_back({tile, raised, {}});
    intoPool.push_back({tile, Vec3(0), 0});
    outOfPool.push_back({tile, raised, 1});
    // Read before the first flight starts, so it is the place in the hand that the tile returns
    // to.
    down.push_back({tile, tile->Owner().Position(), {}});
  }
  // The pause in each of these stages is longer than its flights, so the next stage finds the
  // tiles landed.
  co_await FlyInTurn(rise, 0.25f, Ease::OutBack, 0.5f);
  co_await FlyInTurn(intoPool, 0.5f, Ease::InQuad, 1);
  co_await FlyInTurn(outOfPool, 0.5f, Ease::OutQuad, 1);
  co_await FlyInTurn(down, 0.25f, Ease::OutBounce, 0.5f);
}

void TileSwapHandler::WiggleTile(const Handle<Tile>& tile) {
  tile->RaiseTile(false, 4);
  tile->LowerTile(true, true);
}

}  // namespace tilehaven::match
