// The player's side of a discard: pointer, focus and hints. The throw is in discard_throw.cpp.
#include "match/input/discard_tile_handler.h"

#include "base/run_state_fwd.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/pose_tweens.h"
#include "match/driver/game_network.h"
#include "match/driver/game_simulator.h"
#include "match/hud/match_hint_view_controller.h"
#include "match/hud/player_actions_ui.h"
#include "match/hud/tutorial_hints.h"
#include "match/indicators/prior_tile_highlighter.h"
#include "match/input/discard_advice.h"
#include "match/input/hand_picking.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "match/tiles/tile_manager.h"
#include "match/tiles/tile_row.h"
#include "model/match/match_player.h"
#include "platform/random.h"
#include "services/sound/audio_system.h"

namespace tilehaven::match {

using namespace engine;

namespace {

constexpr float RAISED_HEIGHT = 8;
// Compared with a squared length, so no root is needed: a move of (2, 1) gives 5 and still counts
// as a tap, while (2, 2) gives 8 and starts a drag.
constexpr float DRAG_THRESHOLD_SQUARED = 5;  // In pixels.
constexpr float DRAG_DEPTH = 800;
constexpr float RELEASE_ZONE = 0.3f;  // Its lower edge, as a share of the screen's height.
constexpr Color DIMMED{0.75f, 0.75f, 0.75f, 0.75f};

}  // namespace

DEFINE_CLASS(DiscardTileHandler, "DiscardTileHandler");

void DiscardTileHandler::OnCreate() {
  Base::OnCreate();
  const ui::Node self = Owner();
  RotatingGlow = defaultRotatingGlow = self.FindChild("RotatingGlow").SetActive(false);
  GlowArea = self.FindChild("GlowArea");
  self.BindVariable(GlowAreaImage, "GlowAreaImage");
  // OnFixedStep and MouseMove derive their colours from this value, so it has to be read before
  // either recolours the image.
  GlowAreaColor_Original = GlowAreaImage->GetColor();
  GlowAreaImage->Owner().Parent()->SetActive(false);
  self.BindVariable(PriorTileHighlighter, "PriorTileHighlighter");
  if (const Handle<core::GameClient> hub = core::GameClient::Current(); hub && hub->Player()) {
    hub->Player()->OnPlayerUpdateEvent().Subscribe(this, &Self::OnPlayerUpdated);
  }
}

void DiscardTileHandler::Reset() {
  StopThrow();
  if (const Handle<Tile> last = std::exchange(LastDiscardedClientTile, nullptr)) last->Owner().SetActive(false);
  // First, so that no tile flies back to a hand that is about to be cleared.
  MouseDragReset();
  SetAllowDiscarding(false);
  ClearCustomAnimations();
  EmergeFromUnder = false;
}

// Turning input on or off both start from a clean state. A dragged tile is sent back first,
// because MouseDragReset forgets which tile it was, and AcceptClicks is set before
// UpdatePlayerHints, which reads it.
void DiscardTileHandler::SetAllowDiscarding(bool allow) {
  if (Dragging && Drag_Tile) ReturnDraggedTile();
  MouseDragReset();
  SetCurrentFocusedTile(nullptr, true);
  AcceptClicks = allow;
  if (const Handle<DiscardAdvice> advice = DiscardAdvice::KnownInstance(); advice && !allow) advice->SetVisible(false);
  UpdatePlayerHints();
}

// Focusing the tile that already has focus refreshes the highlight and the hint but does not raise
// it again. The hint comes last because ShowHintForFocus reads CurrentFocusedTile.
void DiscardTileHandler::SetCurrentFocusedTile(Handle<Tile> newfocustile, bool stronganim) {
  if (newfocustile) {
    PriorTileHighlighter->HighlightSuit(newfocustile->Suit());
  } else {
    PriorTileHighlighter->Hide();
  }
  if (newfocustile != CurrentFocusedTile) {
    if (CurrentFocusedTile) CurrentFocusedTile->LowerTile(true, stronganim);
    if (newfocustile) newfocustile->RaiseTile(true, RAISED_HEIGHT);
  }
  CurrentFocusedTile = newfocustile;
  ShowHintForFocus();
}

void DiscardTileHandler::EVENT_ConfirmTileDiscard(Handle<Tile> tile) {
  if (!tile) return;
  // With a simulator present the click goes there, and neither the network message nor the throw
  // below takes place.
  if (const Handle<GameSimulator> harness = GameSimulator::Instance()) return harness->ClickedTile(tile);
  TutorialHints::Instance()->EVENT_DiscardChosen();
  // Input closes before the choice is sent, so a second tap cannot discard another tile.
  SetAllowDiscarding(false);
  GameNetwork::Instance()->DiscardTile(tile);
  // The player's own throw passes no server tile, and 0 keeps all the waits.
  BeginFullDiscardTileAnimation(ParticipantManager::Instance()->Player, tile, nullptr, 0);
}

// Heights count from the bottom edge, so on a screen 1000 pixels high the pointer must be above
// 300. The position is refreshed by ReadPointer, which runs while AcceptClicks is set.
bool DiscardTileHandler::CheckWithinGlow() const { return CurrentNormalizedMousePos.y > RELEASE_ZONE; }

void DiscardTileHandler::OnPlayerUpdated() {
  UpdatePlayerHints();
  ShowHintForFocus();
}

void DiscardTileHandler::UpdatePlayerHints() const {
  const Handle<TileRow> hand = LocalHand();
  if (!hand) return;
  const Shared<model::MatchPlayer> me = GameNetwork::GetMatchPlayerMe();
  // The arrows are set in one pass whether shown or hidden, so turning input off also clears them.
  // Testing `me` first keeps the loop from dereferencing an empty pointer.
  const bool shown = me && AcceptClicks && match::PlayerWantsHints();
  for (const Handle<Tile>& tile : hand->TileList) {
    tile->HintArrow->SetActive(shown && me->matchPlayerHintss.Contains(tile->Suit()));
  }
}

void DiscardTileHandler::ShowHintForFocus() const {
  const Handle<GameController> table = GameController::KnownInstance();
  if (table) table->ShowHint(CurrentFocusedTile ? std::optional(CurrentFocusedTile->Suit()) : std::nullopt);
}

void DiscardTileHandler::OnFrame() {
  // Comes before the input branches, which return early, so the effect follows the flying tile
  // whether or not clicks are accepted.
  if (RotatingGlow && RotatingGlow->IsActive() && FlyingTile) PlaceEffect();
  if (AcceptClicks) return ReadPointer();
  if (Input::PointerWentDown()) Wiggle_PlayerActionsUI_ForAttention();
  if (const Handle<TutorialHints>& tutorial = TutorialHints::KnownInstance()) tutorial->EVENT_OptionIsBlocking();
}

void DiscardTileHandler::OnFixedStep() {
  if (!Dragging || !Input::PointerHeld() || !GlowArea->IsActive()) return;
  if (CheckWithinGlow()) return GlowAreaImage->SetColor(GlowAreaColor_Original);
  // Below the release zone the glow pulses: alpha falls by 0.003 a step and jumps back to the
  // dimmed colour once under 0.5. With an original alpha of 1 it starts at 0.75 and takes about 84
  // steps.
  GlowAreaColor_Current.a -= 0.003f;
  GlowAreaImage->SetColor(GlowAreaColor_Current);
  if (GlowAreaColor_Current.a < 0.5f) GlowAreaColor_Current = GlowAreaColor_Original * DIMMED;
}

void DiscardTileHandler::ReadPointer() {
  const Vec2 pointer = Input::PointerPosition();
  CurrentNormalizedMousePos = NormalizedPointer();
  if (Input::PointerWentDown()) {
    if (Input::PointerOverUi()) return;
    // Makes the move test below fail in the frame of the press, so a drag is measured from later
    // movement.
    PreviousMousePos = pointer;
    MouseDown();
  }
  if (Input::PointerHeld() && pointer != PreviousMousePos) {
    MouseMove();
    PreviousMousePos = pointer;
  }
  if (Input::PointerWentUp()) MouseUp();
}

void DiscardTileHandler::MouseDown() {
  MouseDragReset();
  Drag_StartingMousePos = Input::PointerPosition();
  Drag_Tile = FindNearestTileToMouse();
  if (!Drag_Tile) return SetCurrentFocusedTile(nullptr, false);
  // Running tweens are finished before the position is read. Otherwise a tile caught in
  // mid-movement would later be returned to a point that is not its resting place.
  CompleteTweens(Drag_Tile->Owner());
  Drag_StartingTilePos = Drag_Tile->Owner().Position();
}

void DiscardTileHandler::MouseMove() {
  const Vec2 pointer = Input::PointerPosition();
  if (!Dragging) {
    const Vec2 moved = pointer - Drag_StartingMousePos;
    // Once past the threshold Dragging stays set until the drag is reset, so moving back to the
    // start does not turn the drag into a tap.
    if (glm::dot(moved, moved) <= DRAG_THRESHOLD_SQUARED) return;
    Dragging = true;
    GlowAreaColor_Current = GlowAreaColor_Original * DIMMED;
    GlowArea->SetActive(bool(Drag_Tile));
  }
  if (!Drag_Tile) return;
  Drag_Tile->Owner().SetPosition(TileManager::Camera->ScreenToWorld({pointer, DRAG_DEPTH}));
  Drag_Tile->UpdateShadow();
}

void DiscardTileHandler::MouseUp() {
  if (const Handle<Tile> tile = Drag_Tile) {
    // A drag discards when it is let go inside the zone, and a tap discards when it hits the tile
    // already in focus. Otherwise a dragged tile flies back, and a tapped one takes the focus.
    if (Dragging ? CheckWithinGlow() : tile == CurrentFocusedTile) {
      // The drag has to be forgotten before confirming: EVENT_ConfirmTileDiscard calls
      // SetAllowDiscarding, which would otherwise fly the tile back to the hand just as it is
      // thrown. `tile` keeps it for the calls below.
      MouseDragReset();
      EVENT_ConfirmTileDiscard(tile);
      // Confirming skips SetAllowDiscarding when a simulator is present, so the focus is dropped
      // here as well.
      SetCurrentFocusedTile(nullptr, false);
    } else if (Dragging) {
      ReturnDraggedTile();
      PlayFlightSound(1.0f, 1.3f);
    } else {
      SetCurrentFocusedTile(tile, true);
      PlayFlightSound(1.3f, 1.5f);
    }
  }
  MouseDragReset();
}

// Needs a Drag_Tile, so callers check for one and call this before MouseDragReset.
void DiscardTileHandler::ReturnDraggedTile() const {
  Drag_Tile->Animate_FlyTo(Drag_StartingTilePos, 0.4f, Ease::InOutQuart);
}

void DiscardTileHandler::MouseDragReset() {
  Drag_Tile = nullptr;
  Dragging = false;
  GlowArea->SetActive(false);
}

void DiscardTileHandler::Wiggle_PlayerActionsUI_ForAttention() {
  const Handle<PlayerActionsUI> actions = PlayerActionsUI::KnownInstance();
  // A press draws attention to the buttons when it lands near a hand tile while they are shown, as
  // if the player were trying to discard.
  if (!actions || !actions->Owner().IsActive() || !FindNearestTileToMouse()) return;
  SceneObject& buttons = actions->Owner().ChildAt(0);
  // Completed before the rest position is read, or quick repeated presses would take a raised
  // position for the rest and push the buttons higher each time.
  CompleteTweens(buttons);
  const Vec3 rest = buttons.LocalPosition();
  buttons.SetLocalPosition(rest + UP * 10.0f);
  MoveLocalTo(buttons, rest, 0.5f).Ease(Ease::OutBounce);
}

void DiscardTileHandler::PlayFlightSound(float lowestPitch, float highestPitch) {
  services::AudioSystem::PlaySound("TileFly", 1, 0, Use<platform::Random>().Float(lowestPitch, highestPitch));
}

}  // namespace tilehaven::match
