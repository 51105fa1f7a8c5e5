/*
 * Looks up a fixed list of action names in the registry and fails for each one that is not found.
 * Graphs refer to actions by these texts, so the list pins them: renaming an action or moving it
 * to another namespace breaks this test before it breaks a graph.
 */
#include "actions/action_test.h"
#include "base/text.h"

namespace tilehaven::test {
namespace {

// Checks presence only. An action registered but not listed here goes unnoticed, so a new one has
// to be added by hand, and what an action does is not tested here.
TEST_F(ActionTest, ActionsAreRegisteredUnderTheNamesThatGraphsUse) {
  // Each pair holds a namespace and its action names, parted by single blanks. Two of the
  // namespaces differ only in a final "s", Action and Actions, and an action listed under the
  // wrong one is not found. A namespace may appear in more than one pair, which an array of pairs
  // allows and a map with unique keys would not. The compiler joins neighbouring literals without
  // adding anything, so every piece that is continued must end in a blank: without it,
  // GetDeviceCountry and CheckInternetConnection would fuse into one name that no action has.
  const std::pair<std::string, std::string> namesByNamespace[] = {
      {"Nimbra.Tilehaven", "RequestClaimAllMail RequestClaimSingleMail RequestClaimForLoginReward"},
      {"Nimbra.Tilehaven.Action",
       "GetServerIPByPing ShareScreenshots SaveScreenshots DestroyScreenshots OpenAppSettings"},
      {"Nimbra.Tilehaven.Actions",
       "GetBestServerFromConfigByPing GetServerIP SetHttpClientIP GetServerEnvironment GetDeviceCountry "
       "CheckInternetConnection CheckServerStatus GenerateDeviceLoginId RequestLogin RequestBindLogin "
       "RequestUnbindLogin ConnectToServer DisconnectFromServer RequestSetName RequestSetAvatar RequestSetFrame "
       "RequestSetFrameBacking RequestSelectMatchEffect RequestSelectTableDesign RequestEquipTitles "
       "RequestSpinSmallMary RequestSetFCMToken RequestSelectCustomizableSet RequestClaimAchievement "
       "RequestClaimSingleQuest RequestStartExam RequestPassExam RequestGiveUpExam RequestBuyItem RequestRandomItem "
       "RequestShownPopup RequestCancelQueueForLobby RequestLeaveTable RequestMatchRevealTiles CacheRequestJoinTable "
       "CacheRequestJoinPrivateRoom CacheRequestListenPrivateRoom RequestCreatePrivateRoom RequestPeekPrivateRoom "
       "RequestJoinPrivateRoom RequestListenPrivateRoom RequestLeavePrivateRoom RequestCancelPrivateRoom "
       "RequestRemovePrivateRoomBot RequestAddPrivateRoomBot RequestSetPrivateRoomReady RequestSetPrivateRoomAbandon "
       "RefreshPrivateRoomTable WaitForApplicationUnpause ApplicationFocusListener ApplicationPauseListener "
       "ApplicationOpenURL InitializePushNotification CheckNotificationSystemStatus PostLocalNotification "
       "ScheduleLocalNotification CancelNotifications TakeScreenshot ApplicationVersionCompare "
       "ApplicationCheckIfDebugBuild CheckDevicePlatform CheckDeviceIsEditor GetDeviceModel GetDownloadableSize "
       "GetDownloadConfig LoadLocalizer RegisterAllAssetConfigs UIEventSubscriber UIButtonBlockerToggle "
       "CheckSettingScreenTemplate LogCloudWatch SendToGoogle CheckAllowDebugConsole"},
      {"Nimbra.Tilehaven.Action", "CheckHasFreeRename CheckShowAnnouncement"},
      {"Nimbra.Tilehaven.Actions",
       "GetPlayerId GetPlayerLevel GetPlayerResources GetPlayerTotalMatches GetPlayerShowAds GetPlayerBossLevel "
       "GetPlayerHighestLobbyId GetPlayerRenameCost GetTournamentCurrency GetClaimRewardInfo PlayerHasFreeRename "
       "IsNewPlayer IsPlayerSpender CheckPlayerInExam CheckPlayerExamCoolDown CheckPlayerExamChanges "
       "CheckPlayerSufficientSmallMaryResources CheckPlayerLevelUp CheckPlayerRankLobbyChanges "
       "GetPlayerUnshownRankRewards ClearPlayerUnshownRankRewards IsEventOpen IsEventClosed IsEventVisible "
       "IsEventWithinDateRange CheckIsEventLobby CheckIsBloodbathLobby GetTournamentConfig GetBloodbathConfig "
       "GetBossConfig GetPreEventConfig GetEventSeasonNum GetLobbyInformation GetConfigStaminaMaxCapacityMultiplier "
       "GetBankruptcyPack GetAdsForWinBoostExchangeId GetAdsForTournamentChipBoostTokenExchangeId "
       "GetTournamentBankruptcyPack GetExchangeIdForTournamentEventPoints GetTournamentBankruptcyCurrencies "
       "GetAdsForRewardExchangeInfo GetAdsForStaminaLobbyExchangeInfo IsBundleItem IsItemIAP IsRewardedAds "
       "GetExchangeAmount GetRandomExchangeAmount GetExchangeRemainingPurchase GetExchangeAdUnitPriorities "
       "GetItemCoolDown GetItemExpiryDate GetExchangeToPopup GetRevealTilesCost CheckForDemotionPack "
       "CheckForRecoveryPack CheckPlayerHasBankruptcyPack CheckForLunchDinnerPack CheckPromptInsurance "
       "CheckPlayerCurrencyExchangeCache GetPlayerCurrencyExchange GetAdsConfig CheckExistingMatch "
       "CheckIsPlayerRevealedTiles WaitQueueLobbyResponse UpdatePostTournamentChanges CheckPlayerInPrivateRoom "
       "CheckIsPrivateRoomLobby CheckCachedPrivateRoomRequest CheckPrivateRoomLobby CheckPrivateRoomMaintenance "
       "GetPrivateRoomMatch StringLowercase StringUppercase StringToLongCompare"},
      {"Nimbra.StateMachineActions",
       "GetHostFsmBool GetHostFsmColor GetHostFsmEnum GetHostFsmFloat GetHostFsmInt GetHostFsmObject "
       "GetHostFsmQuaternion GetHostFsmRect GetHostFsmSceneObject GetHostFsmString GetHostFsmVector2 GetHostFsmVector3 "
       "GetHostInfo SetHostFsmBool SetHostFsmColor SetHostFsmEnum SetHostFsmFloat SetHostFsmInt SetHostFsmObject "
       "SetHostFsmQuaternion SetHostFsmRect SetHostFsmSceneObject SetHostFsmString SetHostFsmVector2 SetHostFsmVector3 "
       "GetToday GetCurrentDateTime GetDayOfMonth GetDayOfWeek GetCustomDayTime GetDateTimeComponent "
       "ConstructTimeDuration AddDateTime DateTimeCompare DateTimeDaysCompare DateTimeSameDayCompare ComputeSha1"},
  };
  // The outer loop supplies the prefix and the inner one the names under it, so a repeated
  // namespace is simply searched again.
  for (const auto& [space, names] : namesByNamespace) {
    for (const std::string& name : Split(names, ' ')) {
      // The key is the namespace, a dot and the name, as in a full type name. EXPECT lets the loop
      // go on after a miss, so one run reports all missing names, and the text after it prints
      // which name failed, as the line alone would not tell.
      EXPECT_TRUE(registries.actions.Find(space + "." + name)) << space << "." << name;
    }
  }
  // This action is registered without any namespace, so it does not fit the table and is looked up
  // by its bare name.
  EXPECT_TRUE(registries.actions.Find("ConvertStringTimeDifferenceIntoMinutes"));
}

}  // namespace
}  // namespace tilehaven::test
