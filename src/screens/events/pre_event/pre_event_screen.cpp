/*
 * Runs the pre-event lobby, where each day has a toggle, a leaderboard and a list of rank rewards.
 * Fill finds the event and builds the day buttons; choosing one leads through OnDayButtonPressed
 * to the timer, a leaderboard request and the rewards label. The reply comes back to Populate,
 * which fills the player rows and then the reward tiers, since the highlighted tier depends on the
 * player's place. SlowUpdate keeps the play button, the next day's toggle and the timer in step
 * with the event's state. The number of days comes from the parent event, while the current day is
 * the pre-event's own season.
 */
#include "screens/events/pre_event/pre_event_screen.h"

#include "base/log.h"
#include "core/events/event_mode_controller.h"
#include "core/hub/configured.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/registries.h"
#include "model/config/config_event.h"
#include "model/config/config_leaderboard.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/messages/leaderboard_messages.h"
#include "screens/events/tournament/event_modes.h"
#include "screens/shell/local_player.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/optional_child.h"
#include "views/rewards/currency_icon.h"

namespace tilehaven::screens {

using core::EventState;
using services::Localizable;
using views::ShowIfPresent;
using views::WriteIfPresent;

namespace {

constexpr int TOP_ROWS = 100;
constexpr engine::Color WHITE{1, 1, 1, 1};

class OpenPreEventScreen final : public ui::OpenScreen<PreEventScreenController> {
  DECLARE_CLASS(OpenPreEventScreen, OpenScreen);

  EventParam onClose, onPlay, onInfoClicked, onLeaderboardClicked;
  StringParam eventId, mainEventType;

 private:
  Option BuildOption() override {
    // onLeaderboardClicked is paired with mainEventType because its callback carries a string: the
    // parent event's type, sent by LeaderboardClicked.
    return {.PreEventID = eventId.Get(),
            .onClose = Raises(onClose),
            .onPlay = Raises(onPlay),
            .onInfoClicked = Raises(onInfoClicked),
            .onLeaderboardClicked = Raises(onLeaderboardClicked, mainEventType)};
  }
};

DEFINE_CLASS(OpenPreEventScreen, "Nimbra.Tilehaven.UI.OpenPreEventScreen", FIELD(onClose), FIELD(onPlay),
             FIELD(onInfoClicked), FIELD(onLeaderboardClicked), FIELD(eventId), FIELD(mainEventType));

// A pre-event has no lobby of its own, or the menu would have sent the player there: its days are played in the
// lobby of the tournament that it leads to.
class GetPreEventLobby final : public engine::Action {
  DECLARE_CLASS(GetPreEventLobby, Action);

  engine::StringParam eventId, lobbyType;
  engine::IntParam lobbyId;
  engine::EventParam found, missing;

 private:
  void OnEnter() override {
    const Handle<core::EventModeController> mode = FindEventMode(eventId.Get());
    const Handle<core::EventModeController> parent = mode ? mode->ParentEventMode() : nullptr;
    Shared<model::Lobby> lobby = mode ? mode->LobbyData() : nullptr;
    // The mode's own lobby wins when it has one; the parent's is only the fallback.
    if (!lobby && parent) lobby = parent->LobbyData();
    if (!lobby) {
      log::Warning("The pre-event {0} has no lobby to play in", eventId.Get());
      return Conclude(missing);
    }
    // Both outputs are set before the found event is raised, so whatever follows it can read them.
    // On the missing path they keep their earlier values.
    lobbyType.Set(lobby->lobbyType);
    lobbyId.Set(lobby->lobbyNum);
    Conclude(found);
  }
};
DEFINE_CLASS(GetPreEventLobby, "Nimbra.Tilehaven.UI.GetPreEventLobby", FIELD(eventId), FIELD(lobbyType), FIELD(lobbyId),
             FIELD(found), FIELD(missing));

// Tells whether the current day is over, which is what lets the following day be selected ahead of
// its start.
bool HasClosed(EventState state) { return state == EventState::CLOSE || state == EventState::END; }

std::string Dollars(int64_t score) { return "$" + Format("{0:n0}", score); }

void BindBadge(const ui::Node& badge, const Shared<model::LeaderboardPlayer>& row) {
  if (const auto view = badge.Get<views::PlayerAvatarFrameViewController>()) view->SetLeaderboardPlayer(row);
}

}  // namespace

// Views

DEFINE_CLASS(PreEventDayButtonViewController, "Nimbra.Tilehaven.UI.PreEventDayButtonViewController");

void PreEventDayButtonViewController::SetupButtonView(int day) {
  // Kept because the toggle's callback in Fill asks the view for its day.
  dayNum = day;
  const ui::Node label = Child("[Day Label]");
  label.SetText(Localizable::Localize("prekom.leaderboard.togglebtn.label", {{"season", day}}, Format("Day {0}", day)));
  const auto toggle = Owner().Get<engine::Toggle>();
  label.SetColor(!toggle || toggle->IsInteractable() ? WHITE : toggle->CurrentLook().tint);
}

DEFINE_CLASS(PreEventRewardItemViewController, "Nimbra.Tilehaven.UI.PreEventRewardItemViewController");

void PreEventRewardItemViewController::Setup(const model::GameCurrency& reward) {
  views::SetCurrencyIcon(Child("[Icon]"), reward);
  Child("[Amount]").SetText(ToText(reward.currencyAmount));
}

DEFINE_CLASS(PreEventRewardEntryViewController, "Nimbra.Tilehaven.UI.PreEventRewardEntryViewController");

void PreEventRewardEntryViewController::Setup(int lowerRankLimit, int upperRankLimit, int playerLeaderboardRank,
                                              const model::CurrencyList& rewards) {
  // Both limits are inclusive. A player without a place comes in as rank 0, which lies below a
  // range starting at 1, so nothing is highlighted.
  ShowIfPresent(Child("[Highlight]"),
                lowerRankLimit <= playerLeaderboardRank && playerLeaderboardRank <= upperRankLimit);
  // A tier of one rank shows a single number, such as 2; a wider one shows both ends, such as
  // 4-10.
  Child("[Rank]").SetText(lowerRankLimit == upperRankLimit ? ToText(lowerRankLimit)
                                                           : Format("{0}-{1}", lowerRankLimit, upperRankLimit));
  int number = 0;
  for (const Shared<model::GameCurrency>& reward : rewards) {
    const std::string name = Format("[Item {0}]", ++number);
    // Items are remembered by position, so a second Setup refills the existing ones instead of
    // adding copies. The reference points into the map, so assigning to it stores the new item.
    Handle<PreEventRewardItemViewController>& item = rewardItems[name];
    if (!item) item = CreateFromTemplate("[Item]", "[Items List]").Get<PreEventRewardItemViewController>();
    if (item && reward) item->Setup(*reward);
  }
}

DEFINE_CLASS(PreEventLeaderboardPlayerViewController, "Nimbra.Tilehaven.UI.PreEventLeaderboardPlayerViewController");

// Needs a non-null player, as it is dereferenced without a check; Populate drops null rows before
// calling.
void PreEventLeaderboardPlayerViewController::SetupEntry(const Shared<model::LeaderboardPlayer>& leaderboardPlayer,
                                                         bool isPlayer) {
  ShowIfPresent(Child("[Your Highlight]"), isPlayer);
  BindBadge(Child("[Player Rectangular Frame Avatar]"), leaderboardPlayer);
  Child("[Rank Label]").SetText(PlaceText(leaderboardPlayer->leaderboardRank));
  WriteIfPresent(Child("[Wallet Amount]"), Dollars(leaderboardPlayer->leaderboardScore));
}

// The screen

DEFINE_CLASS(PreEventScreenController, "Nimbra.Tilehaven.UI.PreEventScreenController");

void PreEventScreenController::Register(engine::Registries& registries) {
  registries.components.Add<PreEventDayButtonViewController>();
  registries.components.Add<PreEventRewardItemViewController>();
  registries.components.Add<PreEventRewardEntryViewController>();
  registries.components.Add<PreEventLeaderboardPlayerViewController>();
  ui::AddScreen<OpenPreEventScreen>(registries);
  registries.actions.Add<GetPreEventLobby>();
}

void PreEventScreenController::Bind() {
  CloseOn("[Close Btn]");
  Report("[Info Btn]", &Option::onInfoClicked);
  Report("[Play Btn]", &Option::onPlay);
  // This press goes through a method of its own, not Report, because it has to send the parent's
  // event type along.
  Child("[Leaderboard Btn]").OnClick(this, &Self::LeaderboardClicked);
}

void PreEventScreenController::OnDestroy() {
  Base::OnDestroy();
  dayButtons.clear();
}

// Without a parent, or while the parent has no event, the count is 0 and Fill builds no day
// buttons.
int PreEventScreenController::DayCount() const {
  const Handle<core::EventModeController> parent = eventMode ? eventMode->ParentEventMode() : nullptr;
  return parent && parent->Event() ? parent->Event()->eventSubseasons : 0;
}

void PreEventScreenController::Fill() {
  eventMode = FindEventMode(option.PreEventID);
  // An unknown event closes the screen before any button exists, so the day handlers can count on
  // eventMode being set.
  if (!eventMode) return Close();

  const int days = DayCount();
  const int season = eventMode->CurrentEventSeason();
  const EventState state = eventMode->CurrentEventState();
  const ui::Node row = Child("[Days Toggle]");
  for (int day = 1; day <= days; ++day) {
    // Lets Fill run again without doubling the row. Existing buttons are left as they are;
    // SlowUpdate does the later unlocking.
    if (dayButtons.contains(day)) continue;
    const ui::Node button = CreateFromTemplate("[Btn Day]", row);
    button->SetName(Format("[Btn Day {0}]", day));
    const auto view = button.Get<PreEventDayButtonViewController>();
    view->SetupButtonView(day);
    const Handle<engine::Toggle> toggle = button.Get<engine::Toggle>();
    // The callback also runs when a toggle goes off, as the old day does when another is chosen;
    // only the one going on selects a day. Subscribing before SetOn below lets the initial
    // selection take the same path as a press.
    toggle->onValueChanged.Subscribe(this, [this, view](bool on) {
      if (on) OnDayButtonPressed(view->DayNum());
    });
    if (day == season) toggle->SetOn(true);
    // Past and current days can be chosen, and the next one once the current day is over. With
    // season 2 open, days 1 and 2 respond; when it closes, day 3 does too, but not day 4.
    toggle->SetInteractable(day <= season || (day == season + 1 && HasClosed(state)));
    dayButtons[day] = toggle;
    // The row is complete here, so from now on the group keeps one day selected.
    if (day == days) {
      if (const auto group = row.Get<engine::ToggleGroup>()) group->SetAllowAllOff(false);
    }
  }
  // Days count from 1, so in season 0 the loop switched no toggle on. Day 1 is shown directly
  // instead.
  if (season == 0) OnDayButtonPressed(1);
  // Remembers what the button shows, so that SlowUpdate touches it only on a change.
  playShown = eventMode->IsOpen();
  Child("[Play Btn]").SetActive(playShown);
}

void PreEventScreenController::OnDayButtonPressed(int day) {
  // Choosing the day already shown would only repeat the leaderboard request.
  if (day == currentSelectedSeason) return;
  // Set before the request goes out, because the reply is accepted only if its day still equals
  // this value.
  currentSelectedSeason = day;
  UpdateTimer(day);
  SetupLeaderboardAndRewards(day);
  UpdateRewardsLabel(day);
}

void PreEventScreenController::UpdateRewardsLabel(int day) {
  const ui::Node label = Child("[Rewards Label]");
  if (day == 0) {
    label.SetText("");
    return;
  }
  label.SetText(
      Localizable::Localize("prekom.leaderboard.reward.subtitle", {{"season", day}}, Format("Day {0} Rewards", day)));
}

// Describes the selected day relative to the current one: an earlier day has ended, a later one
// counts down to the event's next update, and the current one follows the event's state. It runs
// on a day press and on every SlowUpdate, and may close the screen.
void PreEventScreenController::UpdateTimer(int day) {
  if (!eventMode) return;
  const int season = eventMode->CurrentEventSeason();
  const EventState state = eventMode->CurrentEventState();
  const DateTime now = core::Hub::Current()->GetServerTime();
  const ui::Node timer = Child("[Timer]");
  const ui::Node label = Child("[Timer Label]");
  // After the last day an unavailable event has nothing left to show.
  if (season >= DayCount() && state == EventState::UNAVAILABLE) return Close();
  if (day < season) {
    timer.SetActive(false);
    label.SetText(Localizable::Localize("mainmenu.ended", {}, "Ended"));
    return;
  }

  const std::optional<DateTime> next = eventMode->NextEventUpdateTime();
  TimeSpan left = next ? *next - now : TimeSpan();
  // A next update that is due or unknown prompts a check for fresh config. This looks at the time
  // to the next update, before the branches below replace it with the time to opening or closing.
  if (left <= TimeSpan()) eventMode->CheckForConfigUpdates();
  if (day > season) {
    timer.SetActive(true);
    label.SetText(Localizable::Localize("mainmenu.readyin", {}, "Ready in"));
  } else if (state == EventState::START) {
    label.SetText(Localizable::Localize("mainmenu.startingin", {}, "Starting in"));
    left = eventMode->EventOpenTime() - now;
  } else if (state == EventState::OPEN) {
    label.SetText(Localizable::Localize("mainmenu.closingin", {}, "Ending in"));
    left = eventMode->EventCloseTime() - now;
  } else if (state <= EventState::END) {
    label.SetText(Localizable::Localize("mainmenu.ended", {}, "Ended"));
    // A zero span hides the timer below, leaving just the label.
    left = TimeSpan();
  } else {
    return Close();
  }

  // A countdown that has run out is hidden, not shown as zero or negative.
  timer.SetActive(left > TimeSpan());
  if (left > TimeSpan()) {
    timer.SetText(FormatSpan(left, FORMAT_DAYS, FORMAT_HOURS, FORMAT_MINUTES));
  }
}

void PreEventScreenController::SlowUpdate() {
  if (option.PreEventID.empty() || !eventMode) return;
  const EventState state = eventMode->CurrentEventState();
  const int season = eventMode->CurrentEventSeason();
  if (playShown != (state == EventState::OPEN)) {
    playShown = state == EventState::OPEN;
    Child("[Play Btn]").SetActive(playShown);
  }
  // Shown for a later day once the current one is over, and for the current day while it waits to
  // open.
  ShowIfPresent(Child("[Starting Soon Label]"), (currentSelectedSeason > season && HasClosed(state)) ||
                                                    (currentSelectedSeason == season && state == EventState::START));
  if (HasClosed(state) && season < DayCount()) {
    // The lookup is guarded by contains because indexing a missing day would insert an empty
    // entry, and Fill would then take that day's button as built.
    if (const auto* next = dayButtons.contains(season + 1) ? &dayButtons[season + 1] : nullptr) {
      if (*next) (*next)->SetInteractable(true);
    }
  }
  // Comes last because it may close the screen.
  UpdateTimer(currentSelectedSeason);
}

void PreEventScreenController::SetupLeaderboardAndRewards(int day) {
  const std::string& key = eventMode->LeaderboardKey();
  model::LeaderboardType type{};
  try {
    // ParseEnum throws on a key that names no leaderboard type. The request is then skipped, and
    // the rows and rewards already on show stay.
    type = ParseEnum<model::LeaderboardType>(key);
  } catch (const std::exception& error) {
    return log::Warning("Unable to parse tournament leaderboad with {0}, exception: {1}", key, error.what());
  }
  const Handle<core::EventModeController> parent = eventMode->ParentEventMode();
  const int parentSeason = parent ? parent->CurrentEventSeason() : 0;
  // A reply for a day that the player has left fills nothing.
  const auto filled = [this, day](const Shared<model::response::ResponseLeaderboard>& response) {
    if (day == currentSelectedSeason) Populate(response);
  };
  // The board is addressed by the parent's season and then the day: day 2 in the parent's season 3
  // asks for {3, 2}. Without a parent the first number is 0.
  eventMode->RequestLeaderboardData(type, TOP_ROWS, 0, true, true, true, false, std::vector<int>{parentSeason, day},
                                    {this, filled});
}

void PreEventScreenController::Populate(const Shared<model::response::ResponseLeaderboard>& response) {
  if (!response) return;
  const Handle<core::PlayerController> me = LocalPlayer();
  // A null among the rows is no player, and takes no row.
  std::vector<Shared<model::LeaderboardPlayer>> rows = response->responseLeaderboard;
  // Works on a copy, so the response keeps its list. Dropping nulls first keeps the row names
  // numbered without gaps.
  std::erase_if(rows, [](const auto& row) { return !row; });
  int index = 0;
  for (const Shared<model::LeaderboardPlayer>& row : rows) {
    const std::string name = Format("[Player {0}]", ++index);
    // Row views are kept by name and reused for later replies and other days; a copy of the
    // template is made only for a name not seen before.
    Handle<PreEventLeaderboardPlayerViewController>& view = leaderboardPlayers[name];
    if (!view) {
      const ui::Node copy = CreateFromTemplate("[Player]", "[Players List]");
      copy->SetName(name);
      view = copy.Get<PreEventLeaderboardPlayerViewController>();
    }
    // A reused row may have been hidden by an earlier, shorter reply.
    view->Owner().SetActive(true);
    // With no local player, no row is marked as the player's own.
    view->SetupEntry(row, me && row->_id == me->Id());
  }
  index = 0;
  for (const auto& [name, view] : leaderboardPlayers) {
    if (++index > static_cast<int>(rows.size()) && view) view->Owner().SetActive(false);
  }

  const Shared<model::LeaderboardPlayer>& own = response->responseLeaderboardPlayer;
  Child("[Your Panel]").SetActive(own != nullptr);
  // Without an own row the rewards are still listed, with rank 0 standing for no place.
  if (!own) return SetupRewardsContainer(0);
  Child("[Place Label]").SetText(PlaceText(own->leaderboardRank));
  BindBadge(Child("[Player Rectangular Frame Avatar]"), own);
  Child("[Wallet Amount]").SetText(Dollars(own->leaderboardScore));
  SetupRewardsContainer(own->leaderboardRank);
}

// Each tier is keyed by the last rank it covers. Entries are remembered under that key, so a new
// reply only updates their contents and the highlight.
void PreEventScreenController::SetupRewardsContainer(int rank) {
  const auto leaderboards = core::Configured<model::ConfigLeaderboard>();
  const auto* tiers =
      leaderboards ? leaderboards->configLeaderboardRankRewards.Find(eventMode->LeaderboardKey()) : nullptr;
  if (!tiers) return;
  int previousUpper = 0;
  for (const auto& [upper, tierRewards] : *tiers) {
    Handle<PreEventRewardEntryViewController>& entry = rewards[upper];
    if (!entry) {
      // The first three ranks have templates of their own, "[Reward 1]" to "[Reward 3]"; the tiers
      // after them share "[Reward]".
      const std::string templateName = upper < 4 ? Format("[Reward {0}]", upper) : std::string("[Reward]");
      entry = CreateFromTemplate(templateName, "[Rewards List]").Get<PreEventRewardEntryViewController>();
    }
    // The first tier reaches down to the first rank.
    const int lower = upper <= 3 ? upper : previousUpper + 1;
    if (entry) entry->Setup(lower, upper, rank, tierRewards);
    // The next range starts one above this limit, which relies on the tiers coming in rising
    // order: keys 1, 2, 3, 10 and 50 give 1, 2, 3, 4-10 and 11-50.
    previousUpper = upper;
  }
}

// Reports the type of the parent event, not of the pre-event, or an empty string when there is no
// parent event.
void PreEventScreenController::LeaderboardClicked() {
  const Handle<core::EventModeController> parent = eventMode ? eventMode->ParentEventMode() : nullptr;
  option.onLeaderboardClicked(parent && parent->Event() ? parent->Event()->eventType : std::string());
}

}  // namespace tilehaven::screens
