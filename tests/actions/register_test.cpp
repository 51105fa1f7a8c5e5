#include "actions/action_test.h"
#include "base/text.h"

namespace tilehaven::test {
namespace {

TEST_F(ActionTest, RequestsAndDeviceActionsAreRegisteredUnderTheNamesThatGraphsUse) {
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
  };
  for (const auto& [space, names] : namesByNamespace) {
    for (const std::string& name : Split(names, ' ')) {
      EXPECT_TRUE(registries.actions.Find(space + "." + name)) << space << "." << name;
    }
  }
}

}  // namespace
}  // namespace tilehaven::test
