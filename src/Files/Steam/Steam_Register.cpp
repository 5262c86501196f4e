// The registration of the steam_* group in its fixed order, with each builtin's answer while Steam
// is not initialised.
#include "Files/Steam/Steam_Builtins.h"
#include "Files/Steam/Steam_Main.h"

namespace {
// What a builtin answers while Steam is not initialised.
enum class Off { kMinusOne, kZero, kEmptyText, kMinusOne64, kUndefined };

// Fills the result a script sees when its builtin could not run. With Steam off, steam_file_size
// answers -1, steam_file_read an empty text and steam_activate_overlay_store 0. A value added to
// Off needs its case here, or the result is left as it came.
void AnswerOff(ScriptValue& result, Off off) {
    switch (off) {
    case Off::kMinusOne: result = MakeReal(-1); break;
    case Off::kZero: result = MakeReal(0); break;
    case Off::kEmptyText: result = MakeString(""); break;
    // Used for the user's Steam id and for the query handles, so that the off answer has the type
    // of a 64-bit integer and not that of a real.
    case Off::kMinusOne64: result = MakeInt64(-1); break;
    // Nothing is written: the script gets whatever value the caller had put into `result` before
    // the call.
    case Off::kUndefined: break;
    }
}

// Wraps a routine so that it runs only while Steam is up. Both the routine and its off answer are
// template arguments, so each pair becomes a plain function with the signature of a TRoutine. It
// can stand in the table like any other routine, and the table needs no extra column for the off
// answer.
template <Off off, TRoutine Routine>
void Guarded(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args) {
    // Asked at each call and not once at registration, so the builtins turn to their off answers
    // as soon as Steam_Shutdown clears the flag. A true answer does not promise that each
    // interface was acquired: the start also succeeds without a client, so the routines still test
    // the pointers they use.
    if (Steam_IsInitialised())
        Routine(result, self, other, argc, args);
    else
        AnswerOff(result, off);
}

// The one builtin in the table without a guard, as it reports the very state the guard tests: 0
// while Steam is off, where a guarded row would give one of the off answers. It touches no
// interface, so it can run at any time.
STEAM_BUILTIN(F_SteamInitialised) {
    result = MakeReal(Steam_IsInitialised() ? 1 : 0);
}

// Short names to keep the rows on one line; each is the first template argument of Guarded in the
// table below.
constexpr Off M1 = Off::kMinusOne, Z = Off::kZero, T = Off::kEmptyText, M64 = Off::kMinusOne64, U = Off::kUndefined;

// Each row gives the script name, the routine and a number, then a flag that is false throughout.
// For the cloud builtins the number matches the arguments the routine reads: 3 for
// steam_file_write, which reads args 0 to 2, and 4 for steam_publish_workshop_file, which reads
// args 0 to 3. Those routines do not look at `argc`, so a routine that starts to read one more
// argument needs its number raised with it. The order is fixed, so a row must not be moved or put
// in between.
constexpr BuiltinRow kSteam[] = {
    {"steam_activate_overlay", Guarded<M1, F_SteamActivateOverlay>, 1, false},
    {"steam_is_overlay_enabled", Guarded<M1, F_SteamIsOverlayEnabled>, 0, false},
    {"steam_is_overlay_activated", Guarded<M1, F_SteamIsOverlayActivated>, 0, false},
    {"steam_get_persona_name", Guarded<T, F_SteamGetPersonaName>, 0, false},
    {"steam_initialised", F_SteamInitialised, 0, false},
    {"steam_is_cloud_enabled_for_app", Guarded<M1, F_SteamIsCloudEnabledForApp>, 0, false},
    {"steam_is_cloud_enabled_for_account", Guarded<M1, F_SteamIsCloudEnabledForAccount>, 0, false},
    {"steam_file_persisted", Guarded<M1, F_SteamFilePersisted>, 1, false},
    {"steam_get_quota_total", Guarded<M1, F_SteamGetQuotaTotal>, 0, false},
    {"steam_get_quota_free", Guarded<M1, F_SteamGetQuotaFree>, 0, false},
    {"steam_file_write", Guarded<M1, F_SteamFileWrite>, 3, false},
    {"steam_file_write_file", Guarded<M1, F_SteamFileWriteFile>, 2, false},
    {"steam_file_read", Guarded<T, F_SteamFileRead>, 1, false},
    {"steam_file_delete", Guarded<M1, F_SteamFileDelete>, 1, false},
    {"steam_file_exists", Guarded<M1, F_SteamFileExists>, 1, false},
    {"steam_file_size", Guarded<M1, F_SteamFileSize>, 1, false},
    {"steam_file_share", Guarded<M1, F_SteamFileShare>, 1, false},
    {"steam_publish_workshop_file", Guarded<M1, F_SteamPublishWorkshopFile>, 4, false},
    {"steam_is_screenshot_requested", Guarded<M1, F_SteamIsScreenshotRequested>, 0, false},
    {"steam_send_screenshot", Guarded<M1, F_SteamSendScreenshot>, 3, false},
    {"steam_is_user_logged_on", Guarded<M1, F_SteamIsUserLoggedOn>, 0, false},
    {"steam_get_user_steam_id", Guarded<M64, F_SteamGetUserSteamId>, 0, false},
    {"steam_current_game_language", Guarded<T, F_SteamCurrentGameLanguage>, 1, false},
    {"steam_available_languages", Guarded<T, F_SteamAvailableLanguages>, 1, false},
    {"steam_activate_overlay_browser", Guarded<Z, F_SteamActivateOverlayBrowser>, 1, false},
    {"steam_activate_overlay_user", Guarded<Z, F_SteamActivateOverlayUser>, 2, false},
    {"steam_activate_overlay_store", Guarded<Z, F_SteamActivateOverlayStore>, 1, false},
    {"steam_get_user_persona_name", Guarded<Z, F_SteamGetUserPersonaName>, 1, false},
    {"steam_set_achievement", Guarded<M1, F_SteamSetAchievement>, 1, false},
    {"steam_get_achievement", Guarded<M1, F_SteamGetAchievement>, 1, false},
    {"steam_clear_achievement", Guarded<M1, F_SteamClearAchievement>, 1, false},
    {"steam_set_stat_int", Guarded<M1, F_SteamSetStatInt>, 2, false},
    {"steam_set_stat_float", Guarded<M1, F_SteamSetStatFloat>, 2, false},
    {"steam_set_stat_avg_rate", Guarded<M1, F_SteamSetStatAvgRate>, 3, false},
    {"steam_get_stat_int", Guarded<M1, F_SteamGetStatInt>, 1, false},
    {"steam_get_stat_float", Guarded<M1, F_SteamGetStatFloat>, 1, false},
    {"steam_get_stat_avg_rate", Guarded<M1, F_SteamGetStatFloat>, 1, false},
    {"steam_reset_all_stats", Guarded<U, F_SteamResetAllStats>, 0, false},
    {"steam_reset_all_stats_achievements", Guarded<U, F_SteamResetAllStatsAchievements>, 0, false},
    {"steam_stats_ready", Guarded<M1, F_SteamStatsReady>, 0, false},
    {"steam_create_leaderboard", Guarded<M1, F_SteamCreateLeaderboard>, 3, false},
    {"steam_upload_score", Guarded<M1, F_SteamUploadScore>, 2, false},
    {"steam_download_scores_around_user", Guarded<M1, F_SteamDownloadScoresAroundUser>, 3, false},
    {"steam_download_scores", Guarded<M1, F_SteamDownloadScores>, 3, false},
    {"steam_download_friends_scores", Guarded<M1, F_SteamDownloadFriendsScores>, 1, false},
    {"steam_upload_score_buffer", Guarded<M1, F_SteamUploadScoreBuffer>, 3, false},
    {"steam_upload_score_ext", Guarded<M1, F_SteamUploadScoreExt>, 3, false},
    {"steam_upload_score_buffer_ext", Guarded<M1, F_SteamUploadScoreBufferExt>, 4, false},
    {"steam_get_app_id", Guarded<M1, F_SteamGetAppId>, 0, false},
    {"steam_get_user_account_id", Guarded<M1, F_SteamGetUserAccountId>, 0, false},
    {"steam_ugc_download", Guarded<M1, F_SteamUGCDownload>, 2, false},
    {"steam_ugc_create_item", Guarded<M1, F_SteamUGCCreateItem>, 2, false},
    {"steam_ugc_start_item_update", Guarded<U, F_SteamUGCStartItemUpdate>, 2, false},
    {"steam_ugc_set_item_title", Guarded<M1, F_SteamUGCSetItemTitle>, 2, false},
    {"steam_ugc_set_item_description", Guarded<M1, F_SteamUGCSetItemDescription>, 2, false},
    {"steam_ugc_set_item_visibility", Guarded<M1, F_SteamUGCSetItemVisibility>, 2, false},
    {"steam_ugc_set_item_tags", Guarded<M1, F_SteamUGCSetItemTags>, 2, false},
    {"steam_ugc_set_item_content", Guarded<M1, F_SteamUGCSetItemContent>, 2, false},
    {"steam_ugc_set_item_preview", Guarded<M1, F_SteamUGCSetItemPreview>, 2, false},
    {"steam_ugc_submit_item_update", Guarded<M1, F_SteamUGCSubmitItemUpdate>, 2, false},
    {"steam_ugc_get_item_update_progress", Guarded<M1, F_SteamUGCGetItemUpdateProgress>, 2, false},
    {"steam_ugc_subscribe_item", Guarded<M1, F_SteamUGCSubscribeItem>, 1, false},
    {"steam_ugc_unsubscribe_item", Guarded<M1, F_SteamUGCUnsubscribeItem>, 1, false},
    {"steam_ugc_num_subscribed_items", Guarded<M1, F_SteamUGCNumSubscribedItems>, 0, false},
    {"steam_ugc_get_subscribed_items", Guarded<M1, F_SteamUGCGetSubscribedItems>, 1, false},
    {"steam_ugc_get_item_install_info", Guarded<M1, F_SteamUGCGetItemInstallInfo>, 2, false},
    {"steam_ugc_get_item_update_info", Guarded<M1, F_SteamUGCGetItemUpdateInfo>, 2, false},
    {"steam_ugc_request_item_details", Guarded<M1, F_SteamUGCRequestItemDetails>, 2, false},
    {"steam_ugc_create_query_user", Guarded<M64, F_SteamUGCCreateQueryUser>, 4, false},
    {"steam_ugc_create_query_user_ex", Guarded<M64, F_SteamUGCCreateQueryUserEx>, 7, false},
    {"steam_ugc_create_query_all", Guarded<M64, F_SteamUGCCreateQueryAll>, 3, false},
    {"steam_ugc_create_query_all_ex", Guarded<M64, F_SteamUGCCreateQueryAllEx>, 5, false},
    {"steam_ugc_query_set_cloud_filename_filter", Guarded<M1, F_SteamUGCQuerySetCloudFilenameFilter>, 2, false},
    {"steam_ugc_query_set_match_any_tag", Guarded<M1, F_SteamUGCQuerySetMatchAnyTag>, 2, false},
    {"steam_ugc_query_set_search_text", Guarded<M1, F_SteamUGCQuerySetSearchText>, 2, false},
    {"steam_ugc_query_set_ranked_by_trend_days", Guarded<M1, F_SteamUGCQuerySetRankedByTrendDays>, 2, false},
    {"steam_ugc_query_add_required_tag", Guarded<M1, F_SteamUGCQueryAddRequiredTag>, 2, false},
    {"steam_ugc_query_add_excluded_tag", Guarded<M1, F_SteamUGCQueryAddExcludedTag>, 2, false},
    {"steam_ugc_query_set_return_long_description", Guarded<M1, F_SteamUGCQuerySetReturnLongDescription>, 2, false},
    {"steam_ugc_query_set_return_total_only", Guarded<M1, F_SteamUGCQuerySetReturnTotalOnly>, 2, false},
    {"steam_ugc_query_set_allow_cached_response", Guarded<M1, F_SteamUGCQuerySetAllowCachedResponse>, 2, false},
    {"steam_ugc_send_query", Guarded<M1, F_SteamUGCSendQuery>, 1, false},
};
// Stops the build when a row is added or lost without the count being changed too. It sees only
// the number of rows: two rows that have changed places still pass.
static_assert(std::size(kSteam) == 82);
} // namespace

void InitSteamFunctions() {
    // Started before the rows are added, yet it returns nothing and the rows do not depend on its
    // outcome. After a failed start, or with no app id, the names still exist for scripts and give
    // their off answers.
    Steam_Init();
    Function_AddRows(kSteam);
}
