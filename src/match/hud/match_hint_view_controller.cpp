/*
 * Works out which tiles would win after a discard and shows them as entries in a panel. UpdateHint
 * fetches the fans stored for the discarded suit, List puts them in display order and may fold the
 * commonest fan into one entry, and each entry then sets its own picture, colours and texts.
 * Entries are copied from a template when there are too few and are then kept, so filling one must
 * undo whatever its last tile left behind.
 */
#include "match/hud/match_hint_view_controller.h"

#include "base/text.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/text/label.h"
#include "match/hud/ui_tile.h"
#include "model/match/match_player.h"
#include "services/localization/loc_fonts.h"
#include "services/localization/localizable.h"
#include "services/localization/localization_dictionary.h"

namespace tilehaven::match {

using engine::Color;

namespace {

// Up to 15 suits are listed one by one; grouping starts with the 16th.
constexpr size_t LONGEST_UNGROUPED = 15;
constexpr int LEAST_GOOD_FAN = 5;

// The suits with the commonest fan, as one entry. A short list has none: both numbers are then -1.
WinningTileHint GroupCommonest(const model::SuitCounts& fans, const model::SuitCounts& remaining) {
  // As long as fans are not negative, -1 equals none of them, so List never places this entry for
  // a short list.
  WinningTileHint group{std::string(WinningTileHint::OTHERS), -1, -1};
  if (fans.size() <= LONGEST_UNGROUPED) return group;

  // Counts the suits at each fan. With nine suits at fan 3 and seven at fan 8, the group's fan is
  // 3. On a tie, the fan that comes first in the map wins.
  OrderedMap<int, int> members;
  for (const auto& [suit, fan] : fans) ++members[fan];
  group.fan = std::ranges::max_element(members, {}, [](const auto& entry) { return entry.second; })->first;
  int64_t unseen = 0;
  for (const auto& [suit, fan] : fans) {
    if (fan == group.fan) unseen += remaining.ValueOr(suit);
  }
  group.remaining = TruncateToInt(unseen);
  return group;
}

std::string Translate(std::string_view key, std::string_view parameter, int number) {
  return Replace(services::LocalizationDictionary::Instance()->Translate(key), parameter, FormatNumber(number, "N0"));
}

}  // namespace

bool PlayerWantsHints() {
  const Handle<core::Hub> hub = core::Hub::Current();
  return hub && hub->Player() && hub->Player()->PlayerShowHints();
}

std::vector<WinningTileHint> WinningTileHint::List(const model::SuitCounts& fans, const model::SuitCounts& remaining) {
  const WinningTileHint others = GroupCommonest(fans, remaining);
  std::vector<WinningTileHint> hints, withoutFan;
  std::optional<size_t> placeOfOthers;
  for (const model::TileSuit suit : EnumValues<model::TileSuit>()) {
    const std::string& name = EnumName(suit);
    if (!fans.Contains(name)) continue;
    const WinningTileHint hint{name, fans.At(name), remaining.ValueOr(name, others.remaining)};
    // Tested before the group, so tiles with fan 0 go singly to the end even when 0 is the
    // commonest fan, and the list then has no group entry.
    if (hint.fan == 0) {
      withoutFan.push_back(hint);
    } else if (hint.fan != others.fan) {
      // Appends until the group has a place, then inserts at that fixed index, which keeps the
      // group behind all other tiles that have a fan. With A at 8, B in the group, C at 5 and D at
      // 6, the list grows from A, Others to A, C, Others and then A, D, C, Others.
      hints.insert(hints.begin() + placeOfOthers.value_or(hints.size()), hint);
    } else if (!placeOfOthers) {
      placeOfOthers = hints.size();
      hints.push_back(others);
    }
    if (suit == model::TileSuit::WHITE) break;
  }
  hints.insert(hints.end(), withoutFan.begin(), withoutFan.end());
  return hints;
}

DEFINE_CLASS(MatchHintTileEntryViewController, "MatchHintTileEntryViewController", FIELD(uiTile), FIELD(tileBG),
             FIELD(tileFace), FIELD(grey), FIELD(red), FIELD(yellow), FIELD(fanCountLabel), FIELD(tilesRemainingLabel),
             FIELD(othersSpriteEN), FIELD(othersSpriteCN), FIELD(fanFont), FIELD(redFanCountFont));

void MatchHintTileEntryViewController::OnCreate() {
  Base::OnCreate();
  // Kept before the first fill overwrites LocalizeKey, so that an entry that once showed a warning
  // can return to its ordinary font.
  defaultFanCountFont = fanFont->LocalizeKey;
}

void MatchHintTileEntryViewController::UpdateTileHintData(const std::string& tileSuit, int totalFans,
                                                          int tilesRemaining) {
  if (tileSuit == WinningTileHint::OTHERS) {
    tileFace->SetSprite(services::Localizable::Language() == "loc_en" ? othersSpriteEN : othersSpriteCN);
  } else {
    SetTileSuit(tileSuit);
  }
  // Fan 4 warns, and so does fan 8 with no tile left; fan 5 with one left does not. Both outcomes
  // set every colour and the font again, because the entry may be reused.
  const bool warn = totalFans < LEAST_GOOD_FAN || tilesRemaining == 0;
  fanCountLabel->SetColor(warn ? red : Color::White());
  fanFont->LocalizeKey = warn ? redFanCountFont : defaultFanCountFont;
  fanCountLabel->SetText(Translate(totalFans == 0 ? "HintExceed4" : "HintFans", "{totalFans}", totalFans));
  tilesRemainingLabel->SetText(Translate("HintTilesRemaining", "{tilesRemaining}", tilesRemaining));
  for (const Handle<engine::Image>& image : {tileBG, tileFace}) image->SetColor(warn ? grey : Color::White());
}

void MatchHintTileEntryViewController::SetTileSuit(const std::string& tileSuit) { uiTile->SetTileSuit(tileSuit); }

DEFINE_CLASS(MatchHintViewController, "MatchHintViewController", FIELD(tiles), FIELD(tileContainer),
             FIELD(tileTemplate));

void MatchHintViewController::UpdateHint(const Shared<model::MatchPlayer>& matchPlayer,
                                         const std::optional<std::string>& tileSuit) {
  // The tests run from left to right, so the player and the suit are dereferenced only once known
  // to exist, and the lookup with At below finds its key.
  const bool shown =
      PlayerWantsHints() && matchPlayer && tileSuit && matchPlayer->matchPlayerHintss.Contains(*tileSuit);
  // Before the entries are filled, since they are set up when they are first active.
  Owner().SetActive(shown);
  if (!shown) return;

  const std::vector<WinningTileHint> hints =
      WinningTileHint::List(matchPlayer->matchPlayerHintss.At(*tileSuit), matchPlayer->matchPlayerHintSuitsRemaining);
  std::string suits;
  for (const WinningTileHint& hint : hints) suits += hint.suit + " ";
  log::Warning("Clicked on {0}", *tileSuit);
  log::Warning("Displaying a total of {0} tiles\n{1}", hints.size(), suits);

  while (tiles.size() < hints.size()) {
    tiles.push_back(tileTemplate->Copy(tileContainer)->Get<MatchHintTileEntryViewController>());
  }
  // Runs over all entries, not just the hints: after lists of seven and then two, five entries are
  // switched off. An entry is activated before it is filled, so its ordinary font is already
  // stored.
  for (size_t i = 0; i < tiles.size(); ++i) {
    tiles[i]->Owner().SetActive(i < hints.size());
    if (i < hints.size()) tiles[i]->UpdateTileHintData(hints[i].suit, hints[i].fan, hints[i].remaining);
  }
}

void MatchHintViewController::UpdateHint(const Shared<model::MatchPlayer>& matchPlayer, model::TileSuit tileSuit) {
  UpdateHint(matchPlayer, EnumName(tileSuit));
}

}  // namespace tilehaven::match
