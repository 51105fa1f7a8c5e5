/*
 * Finds the event that a match belongs to by its lobby type, and derives the artwork and music
 * from it. Each lookup passes a null on, so a missing hub, mode, event or asset configuration ends
 * as "no event" or "not themed".
 */
#include "match/event_theme.h"

#include "base/format.h"
#include "base/text.h"
#include "core/events/event_mode_controller.h"
#include "core/hub/hub.h"
#include "core/records/asset_config.h"
#include "model/match/match.h"

namespace tilehaven::match {

Handle<core::EventModeController> EventModeOf(const model::Match& match) {
  const Handle<core::Hub> hub = core::Hub::Current();
  const Handle<core::EventModeController> mode = hub ? hub->EventModes().ValueOr(match.matchLobbyType) : nullptr;
  return mode && mode->Event() ? mode : nullptr;
}

bool IsThemed(const Handle<core::EventModeController>& mode) {
  const Handle<core::AssetConfig> assets = mode ? mode->EventAssetConfig() : nullptr;
  return assets && assets->Themed();
}

std::optional<std::string> BloodBathMusic(const model::Match& match, std::string_view phase) {
  // An ordinary lobby gives "BloodBathPreHu" for the phase "PreHu". A boss lobby with a themed
  // event gives "BloodBathBossPreHuThemed".
  if (!Contains(match.matchLobbyType, "BOSS_BLOODBATH")) return Format("BloodBath{0}", phase);
  const Handle<core::EventModeController> mode = EventModeOf(match);
  if (!mode) return std::nullopt;
  return Format("BloodBathBoss{0}{1}", phase, IsThemed(mode) ? "Themed" : "Default");
}

}  // namespace tilehaven::match
