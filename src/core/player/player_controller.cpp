/*
 * Holds the player's record and answers what the player owns, has equipped and has in stamina. A
 * new record comes in through UpdateController, which fills in the default cosmetics, puts the
 * record in place, rebuilds the mail, quest and achievement lists and then tells its listeners.
 * Queries about cosmetics and stamina read `shown`, which is the record itself until Dispose puts
 * a reduced player there. UpdateController throws unless Initialize or CreateMock has run first.
 */
#include "core/player/player_controller.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/run_state.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "core/hub/configured.h"
#include "core/player/achievement_controller.h"
#include "core/player/mail_controller.h"
#include "core/player/quest_controller.h"
#include "model/config/config_currency.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "platform/vendors/messaging.h"
#include "services/localization/localizable.h"
#include "ui/pools/simple_object_pool.h"

namespace tilehaven::core {
namespace {

using Owned = OrderedMap<std::string, model::Player::Levels>;
using Selected = OrderedMap<std::string, std::string>;

constexpr int STAMINA_NOTIFICATION_ID = 50;
// In seconds, 10,800 of them; a refill that takes exactly this long is not announced.
constexpr int64_t LONGEST_UNANNOUNCED_REFILL = 3 * 60 * 60;

struct RunControllers {
  std::vector<Shared<PlayerController>> all;
};

Handle<PlayerController> Spawn() {
  return PerRun<RunControllers>().all.emplace_back(ui::SimpleObjectPool<PlayerController>::Spawn()).Get();
}

// Called before anything is changed, so a null record throws and leaves the controller as it was.
void RequireRecord(const Shared<model::Player>& player) {
  if (!player) throw MissingValue("Player model is null");
}

// Writes into the record itself, so that later queries find the default set owned at level 1 for
// each kind, even one the record left out. An existing selection is kept; a missing or empty one
// becomes the default.
template <class Kind>
void AddDefaultSet(Owned& owned, Selected& selected) {
  for (const Kind kind : EnumValues<Kind>()) {
    owned[EnumName(kind)][MatchCustomizableController::DefaultSetName] = 1;
    std::string& selection = selected[EnumName(kind)];
    if (selection.empty()) selection = MatchCustomizableController::DefaultSetName;
  }
}

// The entry's presence decides, whatever its level. A null map, for a kind with nothing recorded,
// holds nothing.
bool Holds(const model::Player::Levels* levels, std::string_view id) { return levels && levels->Contains(id); }

struct SetTally {
  int32_t owned = 0;
  int32_t equipped = 0;
};

// Empty pieces are skipped. If a set names just Hu and Kong, and the player owns both but has
// equipped Hu alone, the tally is 2 owned and 1 equipped. Callers compare these numbers with
// PieceCount, so the two must agree on which pieces count.
SetTally Tally(const model::Player& player, const FeaturedCustomizableSetDetails& set) {
  SetTally tally;
  const auto count = [&](const Owned& owned, const Selected& selected, auto kind, const std::string& piece) {
    if (piece.empty()) return;
    tally.owned += Holds(owned.Find(EnumName(kind)), piece);
    tally.equipped += selected.ValueOr(EnumName(kind)) == piece;
  };
  using enum model::MatchEffectType;
  using enum model::TableDesignType;
  count(player.playerMatchEffects, player.playerSelectedMatchEffects, WIN, set.Hu);
  count(player.playerMatchEffects, player.playerSelectedMatchEffects, DISCARD, set.Discard);
  count(player.playerMatchEffects, player.playerSelectedMatchEffects, KONG, set.Kong);
  count(player.playerMatchEffects, player.playerSelectedMatchEffects, TILE_BACKING, set.TileBacking);
  count(player.playerTableDesigns, player.playerSelectedTableDesigns, TOP, set.TableMat);
  count(player.playerTableDesigns, player.playerSelectedTableDesigns, EDGE, set.TableEdge);
  return tally;
}

void DestroyChild(auto& child) {
  if (child) child->Destroy();
  child = nullptr;
}

}  // namespace

Handle<PlayerController> PlayerController::Create(Shared<model::Player> player) {
  const Handle<PlayerController> controller = Spawn();
  controller->Initialize(std::move(player));
  return controller;
}

// Has no record and no child lists yet. UpdateController tests each child for null, so a mock can
// still be given a record.
Handle<PlayerController> PlayerController::CreateMock() {
  const Handle<PlayerController> controller = Spawn();
  controller->gameClient = Hub::Current();
  controller->initialized = true;
  return controller;
}

void PlayerController::Initialize(Shared<model::Player> player) {
  RequireRecord(player);
  gameClient = Hub::Current();
  // Set before the record is applied, because UpdateController throws while this is false. The
  // children are made before that call too, so that it fills their lists.
  initialized = true;
  mails = MailController::Create(this);
  quests = QuestController::Create(this);
  achievements = AchievementController::Create(this);
  UpdateController(std::move(player));
}

void PlayerController::UpdateController(Shared<model::Player> player) {
  RequireRecord(player);
  if (!initialized) throw Error("PlayerController is not yet initialized");

  AddDefaultSet<model::MatchEffectType>(player->playerMatchEffects, player->playerSelectedMatchEffects);
  AddDefaultSet<model::TableDesignType>(player->playerTableDesigns, player->playerSelectedTableDesigns);
  // One object under two names until Dispose parts them. It is set ahead of the rebuilds, which
  // work from the new record.
  shown = record = std::move(player);

  if (mails) mails->UpdateMailList();
  if (quests) quests->UpdateQuestList();
  if (achievements) achievements->UpdateAchievementsList();
  ScheduleStaminaNotification();
  // Dropped so that a later UpdateCachedController cannot put a cached record over the one just
  // applied.
  cachedPlayerModel = nullptr;
  onPlayerUpdate.Raise();
}

void PlayerController::UpdateCachedController() {
  if (cachedPlayerModel) UpdateController(cachedPlayerModel);
}

void PlayerController::Dispose() {
  if (!initialized) return;
  // Code that still reads `shown` after the disposal gets an otherwise default player with the
  // fields below, not a null.
  const Shared<model::Player> last = std::exchange(shown, MakeShared<model::Player>());
  shown->playerRank = last->playerRank;
  shown->playerEquippedTitles = last->playerEquippedTitles;
  shown->playerSmallMaryToken = last->playerSmallMaryToken;
  shown->playerPrivateRoomKeys = last->playerPrivateRoomKeys;
  shown->playerMatchEffects = last->playerMatchEffects;
  shown->playerSelectedMatchEffects = last->playerSelectedMatchEffects;
  shown->playerTableDesigns = last->playerTableDesigns;
  shown->playerSelectedTableDesigns = last->playerSelectedTableDesigns;

  record = nullptr;
  gameClient = nullptr;
  DestroyChild(mails);
  DestroyChild(quests);
  DestroyChild(achievements);
  initialized = false;
}

Shared<model::Lobby> PlayerController::GetPlayerCurrentLobby() const {
  const Shared<model::ConfigLobby> lobbies = Configured<model::ConfigLobby>();
  return lobbies ? lobbies->GetLobby(model::LobbyType::NORMAL, static_cast<int32_t>(MajorRank())) : nullptr;
}

int64_t PlayerController::GetEventCurrency(std::string_view eventType) const {
  const std::optional<model::EventType> type = TryParseEnum<model::EventType>(eventType);
  // A name that does not parse leaves `type` empty, which equals none of these, so the answer is
  // 0.
  if (type == model::EventType::TOURNAMENT_KOM) return EventCurrencyKOM();
  if (type == model::EventType::TOURNAMENT_TILESWAP) return EventCurrencyTileSwap();
  if (type == model::EventType::TOURNAMENT_BLOODBATH) return EventCurrencyBloodBath();
  return 0;
}

// Works out the stamina regained since the stored value without changing the record. With 3 of 10
// stored, a period of 300 seconds and 700 elapsed, 2 points are added, so the current value is 5.
// The next point is 200 seconds away, and the full 10 are 200 + 300 * 4 = 1,400 seconds away.
PlayerController::StaminaReading PlayerController::ReadStamina() const {
  const StaminaReading stored{.current = Stamina()};
  // Stamina above the maximum is returned as stored, not cut down.
  if (Stamina() >= MaxStamina()) return stored;
  const Shared<model::ConfigCurrency> currency = Configured<model::ConfigCurrency>();
  if (!currency) return stored;
  const double period = static_cast<float>(currency->configStaminaRegenDuration) / 1000;
  // A zero period would break the division and the remainder below.
  if (period <= 0) return stored;

  // The server's clock is only estimated, so a fresh record can seem to come from the future.
  const DateTime now = gameClient->GetServerTime().ToUniversalTime();
  // A record with no regeneration date counts as regenerated just now, so nothing is added.
  const double elapsed =
      std::max((now - shown->playerLastStaminaRegen.value_or(now).ToUniversalTime()).TotalSeconds(), 0.0);
  const int64_t current = Stamina() + TruncateToInt(elapsed / period);
  if (current >= MaxStamina()) return {.current = MaxStamina()};

  const double toNext = std::floor(period - std::fmod(elapsed, period));
  return {current, toNext, toNext + period * static_cast<double>(MaxStamina() - current - 1)};
}

void PlayerController::ScheduleStaminaNotification() const {
  auto* notifications = TryUse<platform::LocalNotifications>();
  if (!notifications || !notifications->IsInitialized()) return;
  const int seconds = TruncateToInt(std::ceil(ReadStamina().secondsToFull));
  // At 300 seconds a point, a player 40 points short waits close to 12,000 seconds and gets the
  // notification; one 10 points short waits 3,000 at most and does not.
  if (seconds <= LONGEST_UNANNOUNCED_REFILL) return;

  using services::Localizable;
  const std::string title = Localizable::Localize("notification.stamina.title", {}, "Max Stamina");
  const std::string text =
      Localizable::Localize("notification.stamina.msg", {}, "Your Stamina is full! Come and play!");
  notifications->Schedule(seconds, {STAMINA_NOTIFICATION_ID, title, text});
  log::Info("Schedule notification {0} after {1} seconds", title, seconds);
}

int64_t PlayerController::GetMatchEffectLevel(std::string_view type, std::string_view id) const {
  return shown->GetMatchEffectLevel(type, id);
}

int64_t PlayerController::GetTableDesignLevel(std::string_view part, std::string_view id) const {
  return shown->GetTableDesignLevel(part, id);
}

// Needs `gameClient` for the maximum, so call it after initialization and before Dispose.
bool PlayerController::IsPlayerMaxedMatchEffect(std::string_view type, std::string_view id) const {
  return GetMatchEffectLevel(type, id) == gameClient->MatchCustomizableController()->GetMatchEffectMaxLevel(type, id);
}

bool PlayerController::PlayerHasMatchEffectSkin(std::string_view type, std::string_view id) const {
  return Holds(GetMatchEffectSkin(type), id);
}

bool PlayerController::PlayerHasTableDesignSkin(std::string_view part, std::string_view id) const {
  return Holds(GetTableDesignSkin(part), id);
}

// After UpdateController each kind in MatchEffectType has a selection, if only the default one.
std::string PlayerController::GetEquippedMatchEffectSkin(std::string_view type) const {
  return PlayerSelectedMatchEffects().ValueOr(type);
}

std::string PlayerController::GetEquippedTableDesign(std::string_view part) const {
  return PlayerSelectedTableDesigns().ValueOr(part);
}

int32_t PlayerController::PlayerSetPiecesCollected(const FeaturedCustomizableSetDetails& set) const {
  return Tally(*shown, set).owned;
}

bool PlayerController::PlayerHasCompleteSet(const FeaturedCustomizableSetDetails& set) const {
  return Tally(*shown, set).owned == set.PieceCount();
}

// Looks at what is selected and does not check that the pieces are owned.
bool PlayerController::PlayerEquippedSet(const FeaturedCustomizableSetDetails& set) const {
  return Tally(*shown, set).equipped == set.PieceCount();
}

}  // namespace tilehaven::core
