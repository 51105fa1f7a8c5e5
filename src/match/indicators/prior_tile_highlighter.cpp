/*
 * Puts a glow on each tile on the table that has the asked suit. HighlightSuit clears the old
 * glows, then walks every seat's rows and calls Highlight, which takes the next glow from a pool
 * that grows and is not shrunk. ActiveHighlightCount splits the pool: the glows before it are lit,
 * the rest are free.
 */
#include "match/indicators/prior_tile_highlighter.h"

#include "match/seats/participant.h"
#include "match/seats/participant_manager.h"
#include "match/tiles/meld.h"
#include "match/tiles/meld_row_group.h"
#include "match/tiles/tile.h"
#include "match/tiles/tile_row.h"

namespace tilehaven::match {

using engine::SceneObject;

DEFINE_CLASS(PriorTileHighlighter, "PriorTileHighlighter");

void PriorTileHighlighter::OnCreate() {
  HighlightGlows = Owner().Children();
  Hide();
}

void PriorTileHighlighter::Hide() {
  // Forgetting the suit lets the same one be lit again after a Hide.
  LastHighlighted.clear();
  ActiveHighlightCount = 0;
  for (const Handle<SceneObject>& glow : HighlightGlows) glow->SetActive(false);
}

void PriorTileHighlighter::HighlightSuit(std::string suit) {
  if (suit == LastHighlighted) return;
  Hide();
  // Must follow Hide, which empties this field.
  LastHighlighted = std::move(suit);

  const auto highlightIn = [this](const TileRow& row) {
    for (const Handle<Tile>& tile : row.TileList) {
      if (tile->Suit() == LastHighlighted) Highlight(tile);
    }
  };
  for (const Handle<Participant>& seat : ParticipantManager::Instance()->GetParticipants()) {
    highlightIn(*seat->DiscardRow);
    highlightIn(*seat->BonusRow);
    for (const Handle<Meld>& meld : seat->MeldRowGroup->MeldList) highlightIn(*meld);
  }
}

void PriorTileHighlighter::Highlight(Handle<Tile> t) {
  if (ActiveHighlightCount >= std::ssize(HighlightGlows)) {
    // The pool needs at least one child to copy, or at() throws.
    const Handle<SceneObject> first = HighlightGlows.at(0);
    HighlightGlows.push_back(first->Copy(first->Parent()));
  }
  const Handle<SceneObject> glow = HighlightGlows.at(ActiveHighlightCount++);
  glow->SetActive(true);
  glow->SetPosition(t->Owner().Position());
  glow->SetRotation(t->Owner().Rotation());
  glow->SetLocalScale(t->Owner().WorldScale());
}

}  // namespace tilehaven::match
