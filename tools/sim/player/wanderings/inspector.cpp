#include "sim/player/wanderings/inspector.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/player/quest_controller.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/controls/pointer_trigger.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/text/input_field.h"
#include "engine/text/text_label.h"
#include "model/codec/json_util.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "model/messages/message_bases.h"
#include "model/messages/private_room_messages.h"
#include "model/player/mail.h"
#include "model/player/player.h"
#include "model/player/quest.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "screens/shell/local_player.h"
#include "screens/shop/small_mary/small_mary_reward_slot.h"
#include "sim/player/game.h"
#include "sim/player/matches/saboteur.h"
#include "ui/screen/screen_stack.h"
#include "ui/screen/ui_screen_controller.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::sim {
namespace {

using engine::SceneObject;

// A button that is still sliding in would be gone from under the pointer, and what changes on its own shows meanwhile.
constexpr double AIM_SECONDS = 1;
constexpr double GLANCE_SECONDS = 0.25;
// The longest that what a press set going is waited for.
constexpr double SETTLE_SECONDS = 2;
// For a screen that refuses Escape while it animates to come to rest.
constexpr double REST_SECONDS = 30;
// For the figures to agree once the main menu has settled: a balance rolls and a regenerated energy shows with the
// header's next update, for at least the first; and a request may still be answered, or time out and be asked again,
// until the link has been quiet for the second. But no longer than the most.
constexpr double FIGURES_SECONDS = 10;
constexpr double QUIET_SECONDS = 15;
constexpr double MOST_FIGURES_SECONDS = 60;
// The few seconds in which a press must show.
constexpr double LOOK_SECONDS = 4;
// Past the scale of a tween's last frames.
constexpr float PLACE_PIXELS = 6;
constexpr size_t MOST_FAILURES_TOLD = 6;

double Now() { return engine::Time::UnscaledNow(); }

uint64_t Mix(uint64_t hash, uint64_t value) { return (hash ^ value) * 0x100000001b3ull; }

uint64_t Mix(uint64_t hash, std::string_view text) { return Mix(hash, std::hash<std::string_view>()(text)); }

// What the player sees of one object, but the look of a control while it is pressed.
uint64_t Appearance(const SceneObject& object) {
  uint64_t hash = Mix(0xcbf29ce484222325ull, object.Name());
  const engine::Vec3 place = object.Position() / PLACE_PIXELS;
  hash = Mix(Mix(hash, static_cast<uint64_t>(static_cast<int64_t>(place.x))), static_cast<int64_t>(place.y));
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const engine::Component& component = object.ComponentAt(i);
    if (const auto* label = dynamic_cast<const engine::TextLabel*>(&component)) hash = Mix(hash, label->Text());
    if (const auto* image = dynamic_cast<const engine::Image*>(&component)) {
      hash = Mix(hash, reinterpret_cast<uintptr_t>(image->GetSprite().Get()));
    }
    // The table that the gallery dresses.
    if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(&component)) {
      hash = Mix(Mix(hash, reinterpret_cast<uintptr_t>(mesh->GetMaterial().Get())),
                 reinterpret_cast<uintptr_t>(mesh->MainTexture().Get()));
    }
    if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&component)) {
      hash = Mix(hash, reinterpret_cast<uintptr_t>(sprite->GetSprite().Get()));
    }
    if (const auto* toggle = dynamic_cast<const engine::Toggle*>(&component)) hash = Mix(hash, toggle->IsOn());
    // Its caret, and a phone's keyboard.
    if (const auto* field = dynamic_cast<const engine::InputField*>(&component)) hash = Mix(hash, field->IsFocused());
    // A control greys out when it is locked.
    if (const auto* control = dynamic_cast<const engine::Control*>(&component)) {
      hash = Mix(hash, control->IsInteractable());
    }
    if (const auto* group = dynamic_cast<const engine::CanvasGroup*>(&component)) {
      hash = Mix(hash, static_cast<uint64_t>(group->Alpha() * 4));
    }
  }
  return hash;
}

// "Graph menu: Idle (FINISHED)" gives "menu".
std::string_view GraphOf(std::string_view line) {
  constexpr std::string_view PREFIX = "Graph ";
  if (!line.starts_with(PREFIX)) return {};
  line.remove_prefix(PREFIX.size());
  const size_t colon = line.find(": ");
  return colon == line.npos ? std::string_view() : line.substr(0, colon);
}

// A tab that is already shown: a lit toggle of a group that keeps one lit, or a tab that wears the mark of the one on
// show.
bool IsShownTab(const SceneObject& button) {
  const Handle<engine::Toggle> toggle = button.Get<engine::Toggle>();
  if (toggle) return toggle->IsOn() && toggle->Group() && !toggle->Group()->AllowsAllOff();
  return std::ranges::any_of(button.Children(), [](const Handle<SceneObject>& child) {
    const std::string& name = child->Name();
    return name == "[Unselected]" ? !child->IsActive()
                                  : child->IsActive() && (name == "Toggled" || name.ends_with(" Selected]"));
  });
}

Handle<SceneObject> ScreenOf(SceneObject& object) {
  for (Handle<SceneObject> above = object; above; above = above->Parent()) {
    if (above->Get<ui::UIScreenController>()) return above;
  }
  return nullptr;
}

// The few buttons that rightly change nothing, as docs/simulation.md lists them.
bool IsRightlyDead(SceneObject& button) {
  if (IsShownTab(button)) return true;
  // A field that has the caret already and takes no more letters.
  if (const Handle<engine::InputField> field = button.Get<engine::InputField>()) {
    return field->IsFocused() && field->CharacterLimit() > 0 && std::ssize(field->Text()) >= field->CharacterLimit();
  }
  const Handle<SceneObject> screen = ScreenOf(button);
  if (button.Name() == "[Paste ID Btn]" && screen) {
    const Handle<engine::InputField> field = screen->FindInChildren<engine::InputField>();
    return field && field->Text() == Use<platform::Device>().ClipboardText();
  }
  if (button.Name() == "[Preview Btn]" && button.Parent()) {
    for (Handle<SceneObject> panel = button.Parent(); panel; panel = panel->Parent()) {
      if (const Handle<SceneObject> exit = panel->FindDescendant("[Exit Preview Btn]")) return exit->IsActiveInScene();
    }
  }
  if (button.Name() == "[Table Preview]" && screen) {
    const Handle<SceneObject> full = screen->FindDescendant("[Hide UI Btn]");
    return full && full->IsActiveInScene();
  }
  const Handle<screens::SmallMaryRewardSlotViewController> slot =
      button.Get<screens::SmallMaryRewardSlotViewController>();
  return slot && !slot->IsMatchCustomizable();
}

// The screen that an Escape now must close, if any.
Handle<ui::UIScreenController> EscapeTarget() {
  const Handle<ui::UIScreenController> top = ui::UIScreenStack::Top();
  if (!top || !top->closeOnEscape || top->Closing()) return nullptr;
  const ui::UIScreenState state = top->State();
  return state == ui::UIScreenState::Appearing || state == ui::UIScreenState::Appeared ? top : nullptr;
}

// "Screen Shop Screen(ShopScreenController) goes into state Disappearing" gives "Shop Screen".
std::optional<std::string> DisappearingScreen(std::string_view line) {
  constexpr std::string_view PREFIX = "Screen ";
  constexpr std::string_view DISAPPEARING = ") goes into state Disappearing";
  if (!line.starts_with(PREFIX) || !line.ends_with(DISAPPEARING)) return std::nullopt;
  line.remove_prefix(PREFIX.size());
  const size_t open = line.rfind('(');
  if (open == line.npos) return std::nullopt;
  return std::string(line.substr(0, open));
}

// "Screen Shop Screen(ShopScreenController) goes into state Appearing" gives "ShopScreen".
std::optional<std::string> AppearingScreen(std::string_view line) {
  constexpr std::string_view PREFIX = "Screen ";
  constexpr std::string_view APPEARING = ") goes into state Appearing";
  if (!line.starts_with(PREFIX) || !line.ends_with(APPEARING)) return std::nullopt;
  line.remove_suffix(APPEARING.size());
  const size_t open = line.rfind('(');
  if (open == line.npos) return std::nullopt;
  return ScreenName(line.substr(open + 1));
}

// The first number in a label, as 1200 in "1,200" or 29 in "29/30"; none without digits.
std::optional<int64_t> NumberIn(const std::string& text) {
  std::optional<int64_t> number;
  for (const char letter : text) {
    if (letter >= '0' && letter <= '9') {
      number = number.value_or(0) * 10 + (letter - '0');
    } else if (number && letter != ',') {
      break;
    }
  }
  return number;
}

std::string TextOf(const Handle<SceneObject>& object) {
  const Handle<engine::TextLabel> label = object ? object->Get<engine::TextLabel>() : nullptr;
  return label ? label->Text() : "";
}

// The energy as the server would count it now: what has regenerated since its last count, up to the capacity.
int64_t StaminaAt(const model::Player& player, DateTime now) {
  const int64_t stamina = player.playerStamina;
  const int64_t missing = std::max<int64_t>(player.playerStaminaCapacity - stamina, 0);
  if (missing == 0 || player.playerStaminaRegenDuration <= 0 || !player.playerLastStaminaRegen) return stamina;
  const TimeSpan period = TimeSpan::FromMilliseconds(static_cast<double>(player.playerStaminaRegenDuration));
  const TimeSpan since = now - std::min(*player.playerLastStaminaRegen, now);
  return stamina + std::min(since.Ticks() / period.Ticks(), missing);
}

// A record that the client applies: that of a login or a reply over HTTP, or of a match's end. The private rooms' list
// brings one that it does not, and the join's waits for the match's end.
bool BringsTheRecord(const standin::Message& message) {
  if (const auto login = message.Peek<model::response::ResponseLogin>()) {
    return !message.overSocket && login->responsePlayerData;
  }
  const auto carrier = message.Peek<model::response::PlayerResponse>();
  if (!carrier || !carrier->responsePlayer || message.Peek<model::response::ResponseGetPrivateRooms>()) return false;
  return !message.overSocket || message.Peek<model::response::ResponseMatchEnd>();
}

size_t DeviceCalls(Game& game) {
  const RecordingDevice& device = game.platform.Device();
  return device.toasts.size() + device.openedUrls.size() + device.savedImages.size() + device.sharedTexts.size() +
         device.sharedImages.size() + device.appSettingsOpened + device.permissionRequests;
}

}  // namespace

std::vector<Handle<SceneObject>> Pressables(const Game& game, bool (*filter)(const SceneObject&), PressReach reach) {
  std::vector<Handle<SceneObject>> found;
  game.world.Visit(engine::Inactive::Skip, [&](SceneObject& object) {
    const Handle<engine::PointerTrigger> trigger = object.Get<engine::PointerTrigger>();
    const bool hears =
        std::ranges::any_of(object.GetAll<engine::Control>(), &engine::Control::AcceptsInput) ||
        (trigger && std::ranges::any_of(trigger->Entries(), [](const Shared<engine::PointerTrigger::Entry>& entry) {
           return entry->type == engine::PointerEventType::Click;
         }));
    if (hears && (!filter || filter(object))) found.emplace_back(object);
  });
  std::erase_if(found, [&](const Handle<SceneObject>& object) {
    return !game.person.CanClick(object) &&
           (reach == PressReach::Pointer || !object->FindInParents<engine::ScrollView>(engine::Inactive::Skip));
  });
  return found;
}

std::string ScreenName(std::string_view className) {
  constexpr std::string_view SUFFIX = "Controller";
  if (className.ends_with(SUFFIX)) className.remove_suffix(SUFFIX.size());
  return std::string(className);
}

void WanderingInspector::WatchScreens() { ui::UIScreenController::SetVerbose(true); }

std::string ScreenNames(const Game& game) {
  std::string names;
  for (const std::string& name : game.OpenScreens()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

WanderingInspector::WanderingInspector(Game& game, Saboteur& saboteur, const WanderingOptions& options)
    : game(game),
      saboteur(saboteur),
      options(options),
      listener([this](log::Level level, std::string_view text) { OnLog(level, text); }) {
  game.StandIn().onMessage = [this](const standin::Message& message) { return OnMessage(message); };
  WatchScreens();
}

WanderingTally WanderingInspector::Conclude() {
  game.StandIn().onMessage = nullptr;
  tally.wanderings = 1;
  tally.faults = saboteur.Faults();
  tally.variations = game.StandIn().server.packer.variation.Count();
  tally.gameSeconds = Now();
  return tally;
}

void WanderingInspector::Fail(int& count, std::string_view what) {
  ++count;
  const std::string line = Format("{0:F2} s: {1}; last {2}, {3}", Now(), what, menuState, lastState);
  if (options.trace) *options.trace << "FAILURE: " << line << '\n';
  if (tally.failures.size() < MOST_FAILURES_TOLD) tally.failures.push_back(line);
}

void WanderingInspector::DeadEnd(std::string_view what) { Fail(tally.deadEnds, what); }

void WanderingInspector::JudgeEscape(const std::function<void()>& press) {
  const Handle<ui::UIScreenController> target = EscapeTarget();
  const std::string name = target ? target->Owner().Name() : "";
  const bool animating = target && target->IsAnimating();
  openBeforeEscape = game.OpenScreens();
  closedOnEscape = false;
  press();
  openBeforeEscape.reset();
  if (!target || target->Closing() || ui::UIScreenStack::Top() != target || closedOnEscape) return;
  if (animating || target->IsAnimating()) {
    const bool rests = game.RunUntil([&] { return !target || !target->IsAnimating(); }, REST_SECONDS);
    if (!target || target->Closing() || EscapeTarget() != target) return;
    if (!rests) {
      return Fail(tally.deadEscapes, Format("{0} refuses Escape while it animates, and does not rest within {1:F0} s",
                                            name, REST_SECONDS));
    }
    log::Info("PRESS: Escape, once it rests");
    game.person.PressKey(engine::Key::Escape);
    if (!target || target->Closing() || ui::UIScreenStack::Top() != target) return;
  }
  Fail(tally.deadEscapes,
       Format("an Escape leaves {0} open, which was opened to close on it, with [{1}] open", name, ScreenNames(game)));
}

void WanderingInspector::OnLog(log::Level level, std::string_view text) {
  if (options.trace) {
    *options.trace << Format("{0:F2} {1}{2}\n", Now(), level == log::Level::Error ? "ERROR: " : "", text);
  }
  if (const std::string_view graph = GraphOf(text); !graph.empty()) {
    const std::string_view state = text.substr(0, text.rfind(" ("));
    // With its graph: a graph still moving before a press, as the mail's after a claim, is heard entering another.
    const std::string_view entered = state.substr(state.find(' ') + 1);
    switches.emplace_back(entered);
    tally.states.emplace(entered);
    (graph == "menu" ? menuState : lastState) = entered;
  } else if (std::optional<std::string> screen = AppearingScreen(text)) {
    tally.screens.insert(std::move(*screen));
  } else if (std::optional<std::string> closing = DisappearingScreen(text);
             closing && openBeforeEscape && engine::Input::KeyWentDown(engine::Key::Escape)) {
    closedOnEscape |= std::ranges::find(*openBeforeEscape, *closing) == openBeforeEscape->end();
  }
  if (level == log::Level::Error && IsScreenError(text) && !(saboteur.HasCorrupted() && IsUndecodable(text))) {
    Fail(tally.screenErrors, text);
  } else if (level == log::Level::Error) {
    // Faults and a varied match bring errors that the simulation of matches tells apart; here only a calm run may
    // have none.
    if (options.faults || !options.vary.empty()) {
      ++tally.errors;
    } else {
      Fail(tally.errors, text);
    }
  }
}

std::vector<WanderingInspector::Figure> WanderingInspector::WrongFigures(const model::Player& account) const {
  std::vector<Figure> wrong;
  const Handle<core::PlayerController> shown = screens::LocalPlayer();
  if (!shown) return wrong;
  const auto differs = [&](std::string_view figure, const std::string& seen, const std::string& held) {
    if (seen != held) wrong.push_back({std::string(figure), Format("{0} \"{1}\" for \"{2}\"", figure, seen, held)});
  };

  const Handle<SceneObject> header = game.person.FindVisible("Main Menu Header Screen/[Screen Container]");
  if (header) {
    const auto balance = [&](std::string_view figure, std::string_view name, int64_t held) {
      Handle<SceneObject> view = header->FindDescendant(std::string(name));
      if (view && !view->IsActiveInScene()) view = nullptr;
      const std::string text = TextOf(view ? view->FindDescendant("[Label]") : nullptr);
      if (view && NumberIn(text) != held) {
        wrong.push_back({std::string(figure), Format("{0} \"{1}\" for {2}", figure, text, held)});
      }
    };
    balance("chips", "[Chip Balance]", account.playerChips);
    balance("gems", "[Gem Balance]", account.playerGems);
    balance("private room keys", "[Private Room Key]", account.playerPrivateRoomKeys);
    balance("energy", "[Energy Balance]", StaminaAt(account, game.StandIn().server.Now()));

    int64_t unclaimed = 0;
    for (const auto& [id, mail] : account.playerMails) unclaimed += mail && !mail->mailRewardsClaimed;
    if (const Handle<SceneObject> mailButton = header->FindDescendant("[Mail Btn]")) {
      const Handle<SceneObject> icon = mailButton->FindDescendant("[Notify Icon]");
      const std::string count =
          icon && icon->IsActiveInScene() ? TextOf(mailButton->FindDescendant("[Notify Counter]")) : "0";
      differs("new mails", count, unclaimed >= 100 ? "99+" : std::to_string(unclaimed));
    }

    const Handle<SceneObject> avatar = header->FindDescendant("[Player Avatar]");
    const Handle<views::PlayerAvatarFrameViewController> badge =
        avatar ? avatar->FindInChildren<views::PlayerAvatarFrameViewController>() : nullptr;
    if (badge) {
      differs("avatar", badge->Avatar(), account.playerAvatar);
      differs("frame", badge->Frame(), account.playerEquippedBorder);
      if (const Handle<SceneObject> name = badge->Owner().FindDescendant("[Name]")) {
        differs("name", TextOf(name), account.playerName);
      }
    }
  }

  // The titles and the quests' marks, as the profile and the quests draw them.
  const auto joined = [](const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& name : names) all += (all.empty() ? "" : ", ") + name;
    return all;
  };
  differs("titles", joined(shown->PlayerTitles()), joined(account.playerEquippedTitles));
  if (account.playerQuestGroups) {
    for (const auto& [groupId, group] : *account.playerQuestGroups) {
      if (!group) continue;
      for (const auto& [questId, quest] : group->quests) {
        const Shared<model::Quest> mark = core::QuestController::GetQuestById(groupId, questId);
        if (quest && mark && mark->questRewardsClaimed != quest->questRewardsClaimed) {
          const std::string name = Format("quest {0}/{1}", groupId, questId);
          wrong.push_back({name, Format("{0} {1}claimed", name, mark->questRewardsClaimed ? "" : "un")});
        }
      }
    }
  }
  return wrong;
}

std::vector<WanderingInspector::Figure> WanderingInspector::WrongFigures() const {
  const Shared<model::Player> account = game.StandIn().server.Player();
  if (!account) return {};
  std::vector<Figure> wrong = WrongFigures(*account);
  // The menus hear no push: a match that went on without the player, and ended, is known from the next record.
  if (told && game.StandIn().server.UnheardSettlements() > unheardWhenTold) {
    const std::vector<Figure> before = WrongFigures(*told);
    std::erase_if(wrong, [&](const Figure& figure) {
      return std::ranges::find(before, figure.name, &Figure::name) == before.end();
    });
  }
  return wrong;
}

void WanderingInspector::JudgeFigures() {
  const double start = Now();
  // A request that has not reached the server, as one tried while it was out of reach, is asked again too.
  size_t tries = game.platform.Http().requests.size();
  double lastTry = 0;
  std::vector<Figure> wrong = WrongFigures();
  while (!wrong.empty() &&
         Now() < std::min(start + MOST_FIGURES_SECONDS,
                          std::max({start + FIGURES_SECONDS, lastMessage + QUIET_SECONDS, lastTry + QUIET_SECONDS}))) {
    game.RunSeconds(GLANCE_SECONDS);
    if (const size_t now = game.platform.Http().requests.size(); now != std::exchange(tries, now)) lastTry = Now();
    wrong = WrongFigures();
  }
  for (const Figure& figure : wrong) Fail(tally.wrongFigures, Format("the main menu shows {0}", figure.text));
}

standin::Fate WanderingInspector::OnMessage(const standin::Message& message) {
  lastMessage = Now();
  if (options.trace && message.record) {
    log::Info("{0} {1}", message.toClient ? "<-" : "->", message.record->GetClass().Name());
  }
  if (!message.toClient) requests.push_back(message.record ? message.record->GetClass().Name() : "a packet");
  const standin::Fate fate = calm ? standin::Fate::Deliver : saboteur.Decide(message);
  if (message.toClient && BringsTheRecord(message)) {
    // An answer given again to a request asked again is the one of its first time, record and all.
    const auto reply = message.Peek<model::ResponseMessage>();
    int unheard = game.StandIn().server.UnheardSettlements();
    if (reply && !reply->requestID.empty()) unheard = answers.emplace(reply->requestID, unheard).first->second;
    if (fate == standin::Fate::Drop || fate == standin::Fate::Corrupt || fate == standin::Fate::Cut) {
      told = nullptr;
    } else {
      const auto carrier = message.Peek<model::response::PlayerResponse>();
      told = model::JsonUtil::CloneObject(carrier ? carrier->responsePlayer : game.StandIn().server.Player());
      unheardWhenTold = unheard;
    }
  }
  return fate;
}

WanderingInspector::Sight WanderingInspector::Look() const {
  Sight sight;
  game.world.Visit(engine::Inactive::Skip, [&](SceneObject& object) {
    if (object.IsActiveInScene()) sight.objects.emplace(&object, Appearance(object));
  });
  sight.scene = game.world.SceneName();
  sight.requests = requests.size();
  sight.tries = game.platform.Http().requests.size();
  sight.switches = switches.size();
  sight.deviceCalls = DeviceCalls(game);
  sight.quit = game.world.QuitRequested();
  return sight;
}

WanderingInspector::Ambience WanderingInspector::Between(const Sight& first, const Sight& second) const {
  Ambience ambience;
  for (const auto& [object, hash] : second.objects) {
    const auto before = first.objects.find(object);
    if (before == first.objects.end() || before->second != hash) ambience.objects.emplace(object, true);
  }
  for (const auto& [object, hash] : first.objects) {
    if (!second.objects.contains(object)) ambience.objects.emplace(object, true);
  }
  ambience.requests.assign(requests.begin() + static_cast<ptrdiff_t>(first.requests),
                           requests.begin() + static_cast<ptrdiff_t>(second.requests));
  ambience.graphs.assign(switches.begin() + static_cast<ptrdiff_t>(first.switches),
                         switches.begin() + static_cast<ptrdiff_t>(second.switches));
  ambience.triedHttp = second.tries > first.tries;
  return ambience;
}

bool WanderingInspector::Differs(const Sight& before, const Sight& after, const Ambience& ambience) const {
  if (after.scene != before.scene || after.quit != before.quit || after.deviceCalls != before.deviceCalls) return true;
  // An HTTP request that cannot reach the server is tried all the same.
  if (after.tries > before.tries && !ambience.triedHttp) return true;
  const auto isNew = [](const std::vector<std::string>& ambient, const std::string& name) {
    return std::ranges::find(ambient, name) == ambient.end();
  };
  for (size_t i = before.switches; i < after.switches; ++i) {
    if (isNew(ambience.graphs, switches[i])) return true;
  }
  for (size_t i = before.requests; i < after.requests; ++i) {
    if (isNew(ambience.requests, requests[i])) return true;
  }
  for (const auto& [object, hash] : after.objects) {
    if (ambience.objects.contains(object)) continue;
    const auto earlier = before.objects.find(object);
    if (earlier == before.objects.end()) return true;
    if (earlier->second != hash && !(ambience.restless && ambience.restless->contains(object->Path()))) return true;
  }
  return std::ranges::any_of(before.objects, [&](const auto& entry) {
    return !ambience.objects.contains(entry.first) && !after.objects.contains(entry.first);
  });
}

void WanderingInspector::Judge(const Handle<SceneObject>& button, const std::function<void()>& press,
                               const std::function<void()>& again) {
  // What an earlier press set going, as a page that slides, must not pass for a change on its own.
  Sight first = Look();
  for (double waited = 0; waited < SETTLE_SECONDS; waited += GLANCE_SECONDS) {
    game.RunSeconds(GLANCE_SECONDS);
    Sight next = Look();
    const Ambience moved = Between(first, next);
    first = std::move(next);
    if (moved.objects.empty() && moved.graphs.empty() && moved.requests.empty()) break;
  }
  // The first time that these screens rest, they are watched as long as a press is, to learn what changes on its own
  // more slowly than once a second, as a card that shows its prizes in turn. Each glance is compared with the one
  // before, since such a change may come back to what it showed. What changes just before a later press is not kept:
  // it may be the tail of what an earlier press set going, as a button that greys while its claim is answered.
  const auto [entry, unseen] = restless.try_emplace(ScreenNames(game));
  std::unordered_set<std::string>& known = entry->second;
  for (double watched = 0; unseen && watched < LOOK_SECONDS; watched += GLANCE_SECONDS) {
    game.RunSeconds(GLANCE_SECONDS);
    Sight next = Look();
    for (const auto& [object, hash] : next.objects) {
      const auto earlier = first.objects.find(object);
      if (earlier != first.objects.end() && earlier->second != hash) known.insert(object->Path());
    }
    first = std::move(next);
  }
  game.RunSeconds(AIM_SECONDS);
  if (!button || !game.person.CanClick(button)) return;
  const Sight before = Look();
  Ambience ambience = Between(first, before);
  ambience.restless = &known;
  const std::string path = button->Path();
  const bool rightlyDead = IsRightlyDead(*button);
  ++tally.presses;
  log::Info("PRESS: {0}", path);
  press();
  if (again) {
    const bool changed = Differs(before, Look(), ambience);
    again();
    if (changed) return;
  }
  for (double looked = 0; looked < LOOK_SECONDS; looked += GLANCE_SECONDS) {
    if (Differs(before, Look(), ambience)) return;
    game.RunSeconds(GLANCE_SECONDS);
  }
  if (Differs(before, Look(), ambience) || rightlyDead) return;
  Fail(tally.deadPresses, Format("a press of {0} changes nothing, with [{1}] open", path, ScreenNames(game)));
}

}  // namespace tilehaven::sim
