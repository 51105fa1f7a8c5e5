// Forward declarations of the records, for headers that only hold or pass them.
#pragma once

namespace tilehaven::model {

// A name declared here is an incomplete type: enough for pointers, references and function
// declarations. Code that holds a record by value, derives from it or touches a member needs its
// full definition.
class Achievement;
class Announcement;
class Config;
class ConfigAchievement;
class ConfigAdvertisement;
class ConfigAvatar;
class ConfigBoss;
class ConfigCurrency;
class ConfigEvent;
class ConfigLeaderboard;
class ConfigLevel;
class ConfigLobby;
class ConfigLoginReward;
class ConfigMail;
class ConfigMain;
class ConfigNotification;
class ConfigQuest;
class ConfigRank;
class ConfigServerStatus;
class ConfigSmallMary;
class ConfigTournament;
class Countdown;
// The struct or class keyword should match the definition. The language accepts a mismatch, but
// some compilers warn, and the MSVC ABI puts the keyword into linker names.
struct CurrencyExchange;
class DateRange;
class Event;
class EventCountdown;
class EventDateRange;
class GameConfig;
class GameCurrency;
class HallOfChampion;
class HallOfFame;
class HallOfFamePlayer;
class LeaderboardPlayer;
class LeaderboardReward;
class Lobby;
class LoginRewardGroup;
class Mail;
class Match;
class MatchActionPrompt;
struct MatchEffect;
class MatchHint;
class MatchKong;
class MatchMeld;
class MatchPlayer;
class MatchPlayerScore;
class MultiEventCountdown;
class Player;
class PlayerMatchStats;
class Quest;
class QuestGroup;
class SeasonCounter;
struct SeasonDetail;
struct SeasonKey;
class SmallMaryWinner;
class Table;
struct TableDesign;
class TablePlayer;
class Tile;
class TitleCounter;

namespace request {
// Belongs to the nested namespace; declared outside it, the name would mean another type.
class RequestMatchAction;
}
namespace response {
class ResponseMatchAction;
}

}  // namespace tilehaven::model
