/*
 * Puts on or takes off what a player wears, after checking that the player owns it. Match effects
 * and table designs share Select, which keeps one choice per type, while the frame backing is a
 * single field of its own. A choice that means the default erases the stored selection instead of
 * storing a name.
 */
#include "standin/lobby/cosmetics.h"

#include "model/messages/response_status.h"
#include "model/player/player.h"
#include "standin/refusal.h"

namespace tilehaven::standin {

namespace {

constexpr std::string_view DEFAULT = "Default";

// No value, an empty one and the exact word "Default" all mean the same.
bool IsDefault(const std::optional<std::string>& choice) { return !choice || choice->empty() || *choice == DEFAULT; }

void Select(OrderedMap<std::string, model::Player::Levels>& owned, OrderedMap<std::string, std::string>& selected,
            const std::string& type, const std::optional<std::string>& choice, GameStatus otherwise) {
  // The default needs no ownership, so this comes before the check and works for any type.
  if (IsDefault(choice)) {
    selected.Remove(type);
    return;
  }
  const model::Player::Levels* ofType = owned.Find(type);
  // Two ways to fail, one answer: nothing owned of this type, or not this item. It comes before
  // the write, so the old selection survives a refusal.
  Require(ofType && ofType->Contains(*choice), otherwise);
  selected[type] = *choice;
}

}  // namespace

void EquipFrameBacking(model::Player& player, const std::optional<std::string>& backing) {
  if (IsDefault(backing)) {
    player.playerEquippedFrameBacking.clear();
    return;
  }
  Require(player.playerFrameBackings.Contains(*backing), GameStatus::ERR_FRAME_BACKING_NOT_UNLOCKED);
  player.playerEquippedFrameBacking = *backing;
}

void SelectMatchEffect(model::Player& player, const std::string& type, const std::optional<std::string>& effect) {
  Select(player.playerMatchEffects, player.playerSelectedMatchEffects, type, effect,
         GameStatus::ERR_MATCH_EFFECT_NOT_UNLOCKED);
}

void SelectTableDesign(model::Player& player, const std::string& part, const std::optional<std::string>& design) {
  Select(player.playerTableDesigns, player.playerSelectedTableDesigns, part, design,
         GameStatus::ERR_TABLE_DESIGN_NOT_UNLOCKED);
}

}  // namespace tilehaven::standin
