// The steam_* builtins, for their registration table.
#pragma once

#include "Files/Function/Function_Builtin.h"

// Expands to a bare signature: a semicolon after it declares a builtin, as here, and a body
// defines one, as in the modules. Declarations and definitions therefore cannot drift apart. The
// answer goes out through result, and the unused marks let a builtin ignore the other parameters.
#define STEAM_BUILTIN(name)                                                                                  \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                        \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc,                                  \
              [[maybe_unused]] ScriptValue* args)

// Stats and achievements.
STEAM_BUILTIN(F_SteamSetAchievement);
STEAM_BUILTIN(F_SteamGetAchievement);
STEAM_BUILTIN(F_SteamClearAchievement);
STEAM_BUILTIN(F_SteamSetStatInt);
STEAM_BUILTIN(F_SteamSetStatFloat);
STEAM_BUILTIN(F_SteamSetStatAvgRate);
STEAM_BUILTIN(F_SteamGetStatInt);
STEAM_BUILTIN(F_SteamGetStatFloat);
STEAM_BUILTIN(F_SteamResetAllStats);
STEAM_BUILTIN(F_SteamResetAllStatsAchievements);
STEAM_BUILTIN(F_SteamStatsReady);

// Overlay, screenshots and users.
STEAM_BUILTIN(F_SteamActivateOverlay);
// Asks the interface at each call, while F_SteamIsOverlayActivated reads a flag that a
// notification keeps.
STEAM_BUILTIN(F_SteamIsOverlayEnabled);
STEAM_BUILTIN(F_SteamIsOverlayActivated);
STEAM_BUILTIN(F_SteamActivateOverlayBrowser);
STEAM_BUILTIN(F_SteamActivateOverlayUser);
STEAM_BUILTIN(F_SteamActivateOverlayStore);
STEAM_BUILTIN(F_SteamGetPersonaName);
// Answers a request id, not the name; the name comes in an event's map under "persona_name".
// Without the friends interface the answer is 0.
STEAM_BUILTIN(F_SteamGetUserPersonaName);
// Has three answers: 1 or 0 from Steam, and -1 without the user interface, so a script must not
// treat every non-zero value as logged on.
STEAM_BUILTIN(F_SteamIsUserLoggedOn);
STEAM_BUILTIN(F_SteamGetUserSteamId);
STEAM_BUILTIN(F_SteamGetUserAccountId);
STEAM_BUILTIN(F_SteamGetAppId);
STEAM_BUILTIN(F_SteamCurrentGameLanguage);
STEAM_BUILTIN(F_SteamAvailableLanguages);
// Reading clears the request, so a script should ask once per step and keep the answer.
STEAM_BUILTIN(F_SteamIsScreenshotRequested);
STEAM_BUILTIN(F_SteamSendScreenshot);

// Cloud files and workshop publishing.
STEAM_BUILTIN(F_SteamIsCloudEnabledForApp);
STEAM_BUILTIN(F_SteamIsCloudEnabledForAccount);
STEAM_BUILTIN(F_SteamGetQuotaTotal);
STEAM_BUILTIN(F_SteamGetQuotaFree);
STEAM_BUILTIN(F_SteamFilePersisted);
STEAM_BUILTIN(F_SteamFileExists);
STEAM_BUILTIN(F_SteamFileSize);
STEAM_BUILTIN(F_SteamFileDelete);
STEAM_BUILTIN(F_SteamFileWrite);
STEAM_BUILTIN(F_SteamFileWriteFile);
STEAM_BUILTIN(F_SteamFileRead);
STEAM_BUILTIN(F_SteamFileShare);
STEAM_BUILTIN(F_SteamPublishWorkshopFile);

// Leaderboards.
STEAM_BUILTIN(F_SteamCreateLeaderboard);
// Answers a post id that returns as "post_id" in the upload event, or -1 when nothing was
// accepted.
STEAM_BUILTIN(F_SteamUploadScore);
// Argument 2 is the force flag, which the plain form fixes at false.
STEAM_BUILTIN(F_SteamUploadScoreExt);
// Argument 2 is a buffer index here, not a flag.
STEAM_BUILTIN(F_SteamUploadScoreBuffer);
// Takes the buffer index as argument 2 and the force flag as argument 3.
STEAM_BUILTIN(F_SteamUploadScoreBufferExt);
STEAM_BUILTIN(F_SteamDownloadScores);
// Arguments 1 and 2 are passed on as the range, unchecked against each other.
STEAM_BUILTIN(F_SteamDownloadScoresAroundUser);
// Reads the name only; the range is sent as 0 to 0.
STEAM_BUILTIN(F_SteamDownloadFriendsScores);

// Workshop items.
STEAM_BUILTIN(F_SteamUGCDownload);
STEAM_BUILTIN(F_SteamUGCCreateItem);
STEAM_BUILTIN(F_SteamUGCStartItemUpdate);
STEAM_BUILTIN(F_SteamUGCSetItemTitle);
STEAM_BUILTIN(F_SteamUGCSetItemDescription);
STEAM_BUILTIN(F_SteamUGCSetItemVisibility);
STEAM_BUILTIN(F_SteamUGCSetItemTags);
STEAM_BUILTIN(F_SteamUGCSetItemContent);
STEAM_BUILTIN(F_SteamUGCSetItemPreview);
STEAM_BUILTIN(F_SteamUGCSubmitItemUpdate);
STEAM_BUILTIN(F_SteamUGCGetItemUpdateProgress);
STEAM_BUILTIN(F_SteamUGCSubscribeItem);
STEAM_BUILTIN(F_SteamUGCUnsubscribeItem);
STEAM_BUILTIN(F_SteamUGCNumSubscribedItems);
STEAM_BUILTIN(F_SteamUGCGetSubscribedItems);
STEAM_BUILTIN(F_SteamUGCGetItemInstallInfo);
STEAM_BUILTIN(F_SteamUGCGetItemUpdateInfo);

// Workshop queries.
STEAM_BUILTIN(F_SteamUGCRequestItemDetails);
STEAM_BUILTIN(F_SteamUGCCreateQueryUser);
STEAM_BUILTIN(F_SteamUGCCreateQueryUserEx);
STEAM_BUILTIN(F_SteamUGCCreateQueryAll);
STEAM_BUILTIN(F_SteamUGCCreateQueryAllEx);
STEAM_BUILTIN(F_SteamUGCQuerySetCloudFilenameFilter);
STEAM_BUILTIN(F_SteamUGCQuerySetMatchAnyTag);
STEAM_BUILTIN(F_SteamUGCQuerySetSearchText);
STEAM_BUILTIN(F_SteamUGCQuerySetRankedByTrendDays);
STEAM_BUILTIN(F_SteamUGCQueryAddRequiredTag);
STEAM_BUILTIN(F_SteamUGCQueryAddExcludedTag);
STEAM_BUILTIN(F_SteamUGCQuerySetReturnLongDescription);
STEAM_BUILTIN(F_SteamUGCQuerySetReturnTotalOnly);
STEAM_BUILTIN(F_SteamUGCQuerySetAllowCachedResponse);
STEAM_BUILTIN(F_SteamUGCSendQuery);
