// The registration of the device services: one table of families in their fixed order. Within a
// family the Tarn_ aliases come before the plain names. Families whose builtins have a file of their
// own are defined there.
#include "Files/Base/Console.h"
#include "Files/Function/Tarn_Backend.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Function/Tarn_FunctionsAchievements.h"
#include "Files/Function/Tarn_FunctionsBuiltins.h"
#include "Files/Javascript/JS_Builtins.h"

// Binds the script-visible names of the device services to their functions and hands them to the
// runner's function table. The static row tables are wrapped as families, and
// InitDeviceServiceFunctions walks kFamilies, passing each row to Function_Add after it has
// prepared the achievements. The Win8 and push tables stand outside that list and are added by
// their own Init functions. Many names share one stub, so a change to a stub's answer reaches all
// the names bound to it.
TARN_BUILTIN(F_EnableAdsAlias);
// Takes three arguments where Tarn_EnableAds takes five, which is why that name has a function of
// its own instead of sharing this one as the other aliases do.
TARN_BUILTIN(F_AdsEnable);
// Bound with no argument as Tarn_DisableAds and with one as ads_disable, so its body cannot count
// on args[0] being there.
TARN_BUILTIN(F_AdsDisable);
// Serves both the width and the height query, so the two names run the same code. Giving them
// different answers would need a second function.
TARN_BUILTIN(F_AdsDisplaySize);
TARN_BUILTIN(F_AdsMove);
// Tarn_LeaveRating and shop_leave_rating both bind here with four arguments, so the order of the
// arguments is the same under either name.
TARN_BUILTIN(F_ShopLeaveRating);
// Bound to names that take from one to eight arguments, so it has to work without relying on a
// particular count.
TARN_BUILTIN(F_StubNothing);
// Used from this table and from the queries table, with no argument or with one. The definition is
// a single one, so changing what it answers affects advertising, social, extension, platform and
// permission names together.
TARN_BUILTIN(F_StubZero);
// Takes one argument for the two ads_event names and two for ads_setup, so only args[0] is there
// in all its uses.
TARN_BUILTIN(F_StubOneText);
// Bound only to names without arguments, so it has no argument to read.
TARN_BUILTIN(F_StubEmptyText);
TARN_BUILTIN(F_FacebookStatus);
TARN_BUILTIN(F_FacebookLogin);
TARN_BUILTIN(F_FacebookGraphRequest);
TARN_BUILTIN(F_FacebookDialog);
TARN_BUILTIN(F_FacebookPostMessage);
TARN_BUILTIN(F_FacebookSendInvite);
// Each tile function from here to the small background image sets one property and is bound to one
// name with one argument.
TARN_BUILTIN(F_TileTitle);
TARN_BUILTIN(F_TileBackTitle);
TARN_BUILTIN(F_TileBackContent);
TARN_BUILTIN(F_TileBackContentWide);
TARN_BUILTIN(F_TileFrontImage);
TARN_BUILTIN(F_TileFrontImageSmall);
TARN_BUILTIN(F_TileFrontImageWide);
TARN_BUILTIN(F_TileBackImage);
TARN_BUILTIN(F_TileBackImageWide);
TARN_BUILTIN(F_TileIconImage);
TARN_BUILTIN(F_TileSmallIconImage);
TARN_BUILTIN(F_TileSmallBackgroundImage);
// Shared by the count and by both spellings of the background colour, so the two spellings cannot
// drift apart.
TARN_BUILTIN(F_TileNotSupported);
TARN_BUILTIN(F_TileWideContent);
// Registered with -1 in place of a fixed count, so its body has to go by argc to know how many
// arguments came.
TARN_BUILTIN(F_TileCycleImages);
TARN_BUILTIN(F_OsPowersaveEnable);
TARN_BUILTIN(F_OsLockOrientation);
// Answers both to the Tarn_ alias and to os_is_paused, so the two names report the same state.
TARN_BUILTIN(F_OsIsPaused);
// Stands behind the whole kConsole table, where counts run from 0 to 7 and some are -1. It
// therefore must not read an argument without looking at argc.
TARN_BUILTIN(F_ConsoleNotSupported);
// Stands behind the whole kWin8 table, with counts from 0 to 8, so it cannot assume that an
// argument is present.
TARN_BUILTIN(F_Win8NotSupported);
// The one push name with a function of its own; it takes four arguments.
TARN_BUILTIN(F_PushLocalNotification);
// Shared by the two calls that step through pending notifications and by the one that cancels
// them. All three pass one argument.
TARN_BUILTIN(F_PushNone);
// Defined with the OS queries and only declared here, because the pause family's table needs its
// address.
TARN_BUILTIN(F_WindowHasFocus);
// Also defined with the OS queries; the power family's table takes its address.
TARN_BUILTIN(F_OsIsNetworkConnected);

namespace {
// A row is the script's name, the function, the argument count and a flag, in the order in which
// AddFamily passes them on. The count has to fit the function's use of args: ads_move passes
// three, ads_disable one and Tarn_DisableAds none. The clickable names all bind to F_StubNothing,
// so games that call them still find the names.
constexpr BuiltinRow kAdvertising[] = {
    {"Tarn_EnableAds", F_EnableAdsAlias, 5, false},
    {"Tarn_DisableAds", F_AdsDisable, 0, false},
    {"Tarn_LeaveRating", F_ShopLeaveRating, 4, false},
    {"ads_enable", F_AdsEnable, 3, false},
    {"ads_disable", F_AdsDisable, 1, false},
    {"ads_event", F_StubOneText, 1, false},
    {"ads_event_preload", F_StubOneText, 1, false},
    {"ads_get_display_width", F_AdsDisplaySize, 1, false},
    {"ads_get_display_height", F_AdsDisplaySize, 1, false},
    {"ads_move", F_AdsMove, 3, false},
    {"ads_interstitial_available", F_StubZero, 0, false},
    {"ads_interstitial_display", F_StubZero, 0, false},
    {"ads_engagement_available", F_StubZero, 1, false},
    {"ads_engagement_active", F_StubZero, 1, false},
    {"ads_engagement_launch", F_StubNothing, 1, false},
    {"ads_setup", F_StubOneText, 2, false},
    {"ads_set_reward_callback", F_StubNothing, 1, false},
    {"clickable_add", F_StubNothing, 6, false},
    {"clickable_add_ext", F_StubNothing, 8, false},
    {"clickable_change", F_StubNothing, 4, false},
    {"clickable_change_ext", F_StubNothing, 5, false},
    {"clickable_delete", F_StubNothing, 1, false},
    {"clickable_exists", F_StubNothing, 1, false},
    {"clickable_set_style", F_StubNothing, 2, false},
    {"shop_leave_rating", F_ShopLeaveRating, 4, false},
};

// Five calls have functions of their own; the rest answer through the shared stubs. The user id
// and the access token are bound to the text stub and not to the numeric one, so a script that
// joins them to other text still has a string.
constexpr BuiltinRow kSocial[] = {
    {"facebook_init", F_StubZero, 0, false},
    {"facebook_login", F_FacebookLogin, 2, false},
    {"facebook_status", F_FacebookStatus, 0, false},
    {"facebook_graph_request", F_FacebookGraphRequest, 4, false},
    {"facebook_dialog", F_FacebookDialog, 3, false},
    {"facebook_logout", F_StubZero, 0, false},
    {"facebook_user_id", F_StubEmptyText, 0, false},
    {"facebook_accesstoken", F_StubEmptyText, 0, false},
    {"facebook_launch_offerwall", F_StubZero, 1, false},
    {"facebook_post_message", F_FacebookPostMessage, 7, false},
    {"facebook_send_invite", F_FacebookSendInvite, 5, false},
    {"facebook_check_permission", F_StubZero, 1, false},
    {"facebook_request_read_permissions", F_StubZero, 1, false},
    {"facebook_request_publish_permissions", F_StubZero, 1, false},
};

// The pause names read the state kept by the device services, while window_has_focus asks the
// window. The two can differ, so neither should be made an alias of the other.
constexpr BuiltinRow kPause[] = {
    {"Tarn_OSPauseEvent", F_OsIsPaused, 0, false},
    {"os_is_paused", F_OsIsPaused, 0, false},
    {"window_has_focus", F_WindowHasFocus, 0, false},
};

// Grouped for registration only: the network query is defined with the OS queries, and its row
// sits here to keep its place in the order.
constexpr BuiltinRow kPower[] = {
    {"os_is_network_connected", F_OsIsNetworkConnected, 0, false},
    {"os_powersave_enable", F_OsPowersaveEnable, 1, false},
    {"os_lock_orientation", F_OsLockOrientation, 1, false},
};

// Names and functions go one to one, apart from the three rows on F_TileNotSupported. A new
// spelling of a name needs a row of its own, as color and colour show.
constexpr BuiltinRow kPhoneTiles[] = {
    {"winphone_tile_title", F_TileTitle, 1, false},
    {"winphone_tile_back_title", F_TileBackTitle, 1, false},
    {"winphone_tile_back_content", F_TileBackContent, 1, false},
    {"winphone_tile_back_content_wide", F_TileBackContentWide, 1, false},
    {"winphone_tile_front_image", F_TileFrontImage, 1, false},
    {"winphone_tile_front_image_small", F_TileFrontImageSmall, 1, false},
    {"winphone_tile_front_image_wide", F_TileFrontImageWide, 1, false},
    {"winphone_tile_back_image", F_TileBackImage, 1, false},
    {"winphone_tile_back_image_wide", F_TileBackImageWide, 1, false},
    {"winphone_tile_icon_image", F_TileIconImage, 1, false},
    {"winphone_tile_small_icon_image", F_TileSmallIconImage, 1, false},
    {"winphone_tile_small_background_image", F_TileSmallBackgroundImage, 1, false},
    {"winphone_tile_count", F_TileNotSupported, 1, false},
    {"winphone_tile_background_color", F_TileNotSupported, 1, false},
    {"winphone_tile_background_colour", F_TileNotSupported, 1, false},
    {"winphone_tile_wide_content", F_TileWideContent, 2, false},
    {"winphone_tile_cycle_images", F_TileCycleImages, -1, false},
};

// Each stub matches the kind of result its name promises: the real one answers through F_StubZero
// and the string one through F_StubEmptyText. Swapping them would hand scripts a value of the
// wrong type.
constexpr BuiltinRow kExtensionStubs[] = {
    {"Tarn_GetSessionKey", F_StubZero, 0, false},
    {"extension_stubfunc_real", F_StubZero, 0, false},
    {"extension_stubfunc_string", F_StubEmptyText, 0, false},
};

// Registered last, every one with flag 1, on one implementation answering -1.
constexpr BuiltinRow kConsole[] = {
    {"ps4_share_screenshot_enable", F_ConsoleNotSupported, 1, true},
    {"ps4_share_video_enable", F_ConsoleNotSupported, 1, true},
    {"xboxone_get_user_count", F_ConsoleNotSupported, 0, true},
    {"xboxone_get_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_get_activating_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_user_is_active", F_ConsoleNotSupported, 1, true},
    {"xboxone_user_is_guest", F_ConsoleNotSupported, 1, true},
    {"xboxone_user_is_signed_in", F_ConsoleNotSupported, 1, true},
    {"xboxone_user_is_remote", F_ConsoleNotSupported, 1, true},
    {"xboxone_gamedisplayname_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_appdisplayname_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_user_id_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_agegroup_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_gamerscore_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_reputation_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_user_for_pad", F_ConsoleNotSupported, 1, true},
    {"xboxone_pad_count_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_pad_for_user", F_ConsoleNotSupported, 2, true},
    {"xboxone_sponsor_for_user", F_ConsoleNotSupported, 2, true},
    {"xboxone_show_account_picker", F_ConsoleNotSupported, 2, true},
    {"xboxone_sprite_add_from_gamerpicture", F_ConsoleNotSupported, 4, true},
    {"xboxone_show_profile_card_for_user", F_ConsoleNotSupported, 2, true},
    {"xboxone_generate_player_session_id", F_ConsoleNotSupported, 0, true},
    {"xboxone_set_savedata_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_get_savedata_user", F_ConsoleNotSupported, 0, true},
    {"xboxone_get_file_error", F_ConsoleNotSupported, 0, true},
    {"xboxone_was_terminated", F_ConsoleNotSupported, 0, true},
    {"xboxone_is_suspending", F_ConsoleNotSupported, 0, true},
    {"xboxone_is_constrained", F_ConsoleNotSupported, 0, true},
    {"xboxone_suspend", F_ConsoleNotSupported, 0, true},
    {"xboxone_show_help", F_ConsoleNotSupported, 1, true},
    {"xboxone_check_privilege", F_ConsoleNotSupported, 3, true},
    {"xboxone_fire_event", F_ConsoleNotSupported, -1, true},
    {"xboxone_get_stats_for_user", F_ConsoleNotSupported, -1, true},
    {"xboxone_stats_setup", F_ConsoleNotSupported, 2, true},
    {"xboxone_stats_set_stat_real", F_ConsoleNotSupported, 3, true},
    {"xboxone_stats_set_stat_int", F_ConsoleNotSupported, 3, true},
    {"xboxone_stats_set_stat_string", F_ConsoleNotSupported, 3, true},
    {"xboxone_stats_delete_stat", F_ConsoleNotSupported, 2, true},
    {"xboxone_stats_get_stat", F_ConsoleNotSupported, 2, true},
    {"xboxone_stats_get_stat_names", F_ConsoleNotSupported, 1, true},
    {"xboxone_stats_add_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_stats_remove_user", F_ConsoleNotSupported, 1, true},
    {"xboxone_stats_flush_user", F_ConsoleNotSupported, 2, true},
    {"xboxone_stats_get_leaderboard", F_ConsoleNotSupported, 6, true},
    {"xboxone_stats_get_social_leaderboard", F_ConsoleNotSupported, 7, true},
    {"xboxone_achievements_set_progress", F_ConsoleNotSupported, 3, true},
    {"xboxone_set_rich_presence", F_ConsoleNotSupported, 3, true},
    {"xboxone_matchmaking_create", F_ConsoleNotSupported, 4, true},
    {"xboxone_matchmaking_find", F_ConsoleNotSupported, 3, true},
    {"xboxone_matchmaking_start", F_ConsoleNotSupported, 1, true},
    {"xboxone_matchmaking_stop", F_ConsoleNotSupported, 1, true},
    {"xboxone_matchmaking_session_get_users", F_ConsoleNotSupported, 1, true},
    {"xboxone_matchmaking_session_leave", F_ConsoleNotSupported, 1, true},
    {"xboxone_matchmaking_send_invites", F_ConsoleNotSupported, 3, true},
    {"xboxone_matchmaking_set_joinable_session", F_ConsoleNotSupported, 2, true},
    {"xboxone_matchmaking_join_invite", F_ConsoleNotSupported, 4, true},
    {"xboxone_matchmaking_join_session", F_ConsoleNotSupported, 3, true},
    {"xboxone_chat_add_user_to_channel", F_ConsoleNotSupported, 2, true},
    {"xboxone_chat_remove_user_from_channel", F_ConsoleNotSupported, 2, true},
    {"xboxone_chat_set_muted", F_ConsoleNotSupported, 1, true},
    {"xboxone_set_service_configuration_id", F_ConsoleNotSupported, 1, true},
    {"xboxone_read_player_leaderboard", F_ConsoleNotSupported, 4, true},
    {"xboxlive_get_user_count", F_ConsoleNotSupported, 0, true},
    {"xboxlive_get_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_get_activating_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_user_is_active", F_ConsoleNotSupported, 1, true},
    {"xboxlive_user_is_guest", F_ConsoleNotSupported, 1, true},
    {"xboxlive_user_is_signed_in", F_ConsoleNotSupported, 1, true},
    {"xboxlive_user_is_signing_in", F_ConsoleNotSupported, 1, true},
    {"xboxlive_user_is_remote", F_ConsoleNotSupported, 1, true},
    {"xboxlive_gamedisplayname_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_appdisplayname_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_gamertag_for_user", F_ConsoleNotSupported, -1, true},
    {"xboxlive_user_id_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_agegroup_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_gamerscore_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_reputation_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_user_for_pad", F_ConsoleNotSupported, 1, true},
    {"xboxlive_pad_count_for_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_pad_for_user", F_ConsoleNotSupported, 2, true},
    {"xboxlive_sponsor_for_user", F_ConsoleNotSupported, 2, true},
    {"xboxlive_show_account_picker", F_ConsoleNotSupported, 2, true},
    {"xboxlive_sprite_add_from_gamerpicture", F_ConsoleNotSupported, 4, true},
    {"xboxlive_show_profile_card_for_user", F_ConsoleNotSupported, 2, true},
    {"xboxlive_generate_player_session_id", F_ConsoleNotSupported, 0, true},
    {"xboxlive_read_player_leaderboard", F_ConsoleNotSupported, 4, true},
    {"xboxlive_set_savedata_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_get_savedata_user", F_ConsoleNotSupported, 0, true},
    {"xboxlive_get_file_error", F_ConsoleNotSupported, 0, true},
    {"uwp_was_terminated", F_ConsoleNotSupported, 0, true},
    {"uwp_is_suspending", F_ConsoleNotSupported, 0, true},
    {"uwp_is_constrained", F_ConsoleNotSupported, 0, true},
    {"uwp_suspend", F_ConsoleNotSupported, 0, true},
    {"uwp_show_help", F_ConsoleNotSupported, 1, true},
    {"uwp_check_privilege", F_ConsoleNotSupported, 3, true},
    {"xboxlive_fire_event", F_ConsoleNotSupported, -1, true},
    {"xboxlive_get_stats_for_user", F_ConsoleNotSupported, -1, true},
    {"xboxlive_stats_setup", F_ConsoleNotSupported, 2, true},
    {"xboxlive_stats_set_stat_real", F_ConsoleNotSupported, 3, true},
    {"xboxlive_stats_set_stat_int", F_ConsoleNotSupported, 3, true},
    {"xboxlive_stats_set_stat_string", F_ConsoleNotSupported, 3, true},
    {"xboxlive_stats_delete_stat", F_ConsoleNotSupported, 2, true},
    {"xboxlive_stats_get_stat", F_ConsoleNotSupported, 2, true},
    {"xboxlive_stats_get_stat_names", F_ConsoleNotSupported, 1, true},
    {"xboxlive_stats_add_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_stats_remove_user", F_ConsoleNotSupported, 1, true},
    {"xboxlive_stats_flush_user", F_ConsoleNotSupported, 2, true},
    {"xboxlive_stats_get_leaderboard", F_ConsoleNotSupported, 6, true},
    {"xboxlive_stats_get_social_leaderboard", F_ConsoleNotSupported, 7, true},
    {"xboxlive_achievements_set_progress", F_ConsoleNotSupported, 3, true},
    {"xboxlive_set_rich_presence", F_ConsoleNotSupported, 3, true},
    {"xboxlive_matchmaking_create", F_ConsoleNotSupported, 4, true},
    {"xboxlive_matchmaking_find", F_ConsoleNotSupported, 3, true},
    {"xboxlive_matchmaking_start", F_ConsoleNotSupported, 1, true},
    {"xboxlive_matchmaking_stop", F_ConsoleNotSupported, 1, true},
    {"xboxlive_matchmaking_session_get_users", F_ConsoleNotSupported, 1, true},
    {"xboxlive_matchmaking_session_leave", F_ConsoleNotSupported, 1, true},
    {"xboxlive_matchmaking_send_invites", F_ConsoleNotSupported, 3, true},
    {"xboxlive_matchmaking_set_joinable_session", F_ConsoleNotSupported, 2, true},
    {"xboxlive_matchmaking_join_invite", F_ConsoleNotSupported, 4, true},
    {"xboxlive_matchmaking_join_session", F_ConsoleNotSupported, 3, true},
    {"xboxlive_chat_add_user_to_channel", F_ConsoleNotSupported, 2, true},
    {"xboxlive_chat_remove_user_from_channel", F_ConsoleNotSupported, 2, true},
    {"xboxlive_chat_set_muted", F_ConsoleNotSupported, 2, true},
    {"xboxlive_set_service_configuration_id", F_ConsoleNotSupported, 1, true},
    {"psn_get_leaderboard_score_range", F_ConsoleNotSupported, 4, true},
    {"psn_default_user_name", F_ConsoleNotSupported, 0, true},
    {"psn_name_for_pad", F_ConsoleNotSupported, 1, true},
    {"psn_unlock_trophy", F_ConsoleNotSupported, 2, true},
    {"psn_get_trophy_unlock_state", F_ConsoleNotSupported, 1, true},
    {"psn_init_np_libs", F_ConsoleNotSupported, 3, true},
    {"psn_exit_np_libs", F_ConsoleNotSupported, 0, true},
    {"psn_get_leaderboard_score", F_ConsoleNotSupported, 2, true},
    {"psn_post_leaderboard_score", F_ConsoleNotSupported, 3, true},
    {"psn_post_leaderboard_score_comment", F_ConsoleNotSupported, 4, true},
    {"psn_check_np_availability", F_ConsoleNotSupported, 2, true},
    {"psn_tick_error_dialog", F_ConsoleNotSupported, 0, true},
    {"psn_get_friends_scores", F_ConsoleNotSupported, 4, true},
    {"psn_name_for_user", F_ConsoleNotSupported, 1, true},
    {"psn_default_user", F_ConsoleNotSupported, 0, true},
    {"psn_user_for_pad", F_ConsoleNotSupported, 1, true},
    {"matchmaking_reset_create_params", F_ConsoleNotSupported, 0, true},
    {"matchmaking_add_create_param", F_ConsoleNotSupported, 2, true},
    {"matchmaking_session_create", F_ConsoleNotSupported, 2, true},
    {"matchmaking_session_get_users", F_ConsoleNotSupported, 1, true},
    {"matchmaking_session_get_owner", F_ConsoleNotSupported, 1, true},
    {"matchmaking_session_set_closed", F_ConsoleNotSupported, 1, true},
    {"matchmaking_session_set_open", F_ConsoleNotSupported, 1, true},
    {"matchmaking_session_set_hidden", F_ConsoleNotSupported, 1, true},
    {"matchmaking_reset_find_params", F_ConsoleNotSupported, 0, true},
    {"matchmaking_add_find_param", F_ConsoleNotSupported, 3, true},
    {"matchmaking_session_find", F_ConsoleNotSupported, 0, true},
    {"matchmaking_session_join", F_ConsoleNotSupported, 1, true},
    {"matchmaking_session_leave", F_ConsoleNotSupported, 1, true},
    {"matchmaking_session_update", F_ConsoleNotSupported, 1, true},
    {"matchmaking_start", F_ConsoleNotSupported, 2, true},
    {"matchmaking_stop", F_ConsoleNotSupported, 0, true},
    {"matchmaking_session_invite_start", F_ConsoleNotSupported, 1, true},
    {"matchmaking_send_invites_no_ui", F_ConsoleNotSupported, 4, true},
    {"matchmaking_send_invites", F_ConsoleNotSupported, 3, true},
    {"matchmaking_tick_invites", F_ConsoleNotSupported, 0, true},
    {"matchmaking_join_invite", F_ConsoleNotSupported, 1, true},
    {"psn_set_content_restriction", F_ConsoleNotSupported, 1, true},
    {"psn_load_modules", F_ConsoleNotSupported, 0, true},
    {"psn_get_avatar_url", F_ConsoleNotSupported, 1, true},
    {"psn_get_tus_data", F_ConsoleNotSupported, 2, true},
    {"psn_set_tus_data", F_ConsoleNotSupported, 4, true},
    {"psn_get_tus_variable", F_ConsoleNotSupported, 2, true},
    {"psn_set_tus_variable", F_ConsoleNotSupported, 3, true},
    {"psn_delete_tus_data", F_ConsoleNotSupported, 2, true},
    {"psn_content_restriction_add", F_ConsoleNotSupported, 2, true},
    {"psn_net_check", F_ConsoleNotSupported, 1, true},
    {"psn_setup_trophies", F_ConsoleNotSupported, 0, true},
    {"psn_tick", F_ConsoleNotSupported, 0, true},
    {"psn_init_trophy", F_ConsoleNotSupported, 1, true},
    {"psn_np_status", F_ConsoleNotSupported, 1, true},
    {"psn_show_error_dialog", F_ConsoleNotSupported, 1, true},
    {"psn_check_free_space", F_ConsoleNotSupported, 2, true},
    {"video_open", F_ConsoleNotSupported, 1, true},
    {"video_close", F_ConsoleNotSupported, 0, true},
    {"video_draw", F_ConsoleNotSupported, 0, true},
    {"video_set_volume", F_ConsoleNotSupported, 1, true},
};

// Not wrapped as a family and not listed in kFamilies, so these names exist only after
// InitWin8Functions has run. All rows share one function; just the names and counts differ.
constexpr BuiltinRow kWin8[] = {
    {"win8_livetile_tile_notification", F_Win8NotSupported, 4, false},
    {"win8_livetile_tile_clear", F_Win8NotSupported, 0, false},
    {"win8_livetile_badge_notification", F_Win8NotSupported, 1, false},
    {"win8_livetile_badge_clear", F_Win8NotSupported, 0, false},
    {"win8_livetile_queue_enable", F_Win8NotSupported, 1, false},
    {"win8_appbar_enable", F_Win8NotSupported, 1, false},
    {"win8_appbar_add_element", F_Win8NotSupported, 6, false},
    {"win8_appbar_remove_element", F_Win8NotSupported, 1, false},
    {"win8_share_image", F_Win8NotSupported, 3, false},
    {"win8_share_screenshot", F_Win8NotSupported, 2, false},
    {"win8_share_file", F_Win8NotSupported, 3, false},
    {"win8_share_url", F_Win8NotSupported, 3, false},
    {"win8_share_text", F_Win8NotSupported, 3, false},
    {"win8_settingscharm_add_entry", F_Win8NotSupported, 2, false},
    {"win8_settingscharm_add_html_entry", F_Win8NotSupported, 3, false},
    {"win8_settingscharm_add_xaml_entry", F_Win8NotSupported, 4, false},
    {"win8_settingscharm_set_xaml_property", F_Win8NotSupported, 4, false},
    {"win8_settingscharm_get_xaml_property", F_Win8NotSupported, 3, false},
    {"win8_settingscharm_remove_entry", F_Win8NotSupported, 1, false},
    {"win8_search_enable", F_Win8NotSupported, 1, false},
    {"win8_search_disable", F_Win8NotSupported, 0, false},
    {"win8_search_add_suggestions", F_Win8NotSupported, 1, false},
    {"win8_device_touchscreen_available", F_Win8NotSupported, 0, false},
    {"win8_secondarytile_pin", F_Win8NotSupported, 8, false},
    {"win8_secondarytile_delete", F_Win8NotSupported, 1, false},
    {"win8_secondarytile_badge_notification", F_Win8NotSupported, 2, false},
    {"win8_livetile_notification_begin", F_Win8NotSupported, 1, false},
    {"win8_livetile_notification_secondary_begin", F_Win8NotSupported, 2, false},
    {"win8_livetile_notification_expiry", F_Win8NotSupported, 1, false},
    {"win8_livetile_notification_tag", F_Win8NotSupported, 1, false},
    {"win8_livetile_notification_text_add", F_Win8NotSupported, 1, false},
    {"win8_livetile_notification_image_add", F_Win8NotSupported, 1, false},
    {"win8_livetile_notification_end", F_Win8NotSupported, 0, false},
};

// Also outside kFamilies and added by InitPushFunctions. The three rows on F_PushNone keep the
// listing and cancelling names known to scripts beside the one call that posts a notification.
constexpr BuiltinRow kPush[] = {
    {"push_local_notification", F_PushLocalNotification, 4, false},
    {"push_get_first_local_notification", F_PushNone, 1, false},
    {"push_get_next_local_notification", F_PushNone, 1, false},
    {"push_cancel_local_notification", F_PushNone, 1, false},
};

// In registration order.
const DeviceFamily* const kFamilies[] = {
    &kVirtualKeyFamily,   &kAchievementFamily,   &kCloudFamily,
    &kUrlFamily,          &kAdvertisingFamily,   &kQueryFamily,
    &kChallengeFamily,    &kDeviceInputFamily,   &kSocialFamily,
    &kPauseFamily,        &kDigestFamily,        &kPowerFamily,
    &kAnalyticsFamily,    &kPhoneTileFamily,     &kReleaseAndSurfaceFamily,
    &kPlayerLaunchFamily, &kExtensionStubFamily, &kConsoleFamily,
};

// Adds the rows from first to last, so the order inside a table is the order of registration. A
// family is a pointer to its rows and their number, as the array's own size is not known here.
void AddFamily(const DeviceFamily& family) {
    // The pause family has three rows, so i runs from 0 to 2; a family with a count of 0 would add
    // nothing.
    for (size_t i = 0; i < family.count; ++i) {
        const BuiltinRow& row = family.rows[i];
        // The count and the flag go on unchanged. A wrong count in a table is not noticed here,
        // since nothing compares it with what the function reads.
        Function_Add(row.name, row.function, row.argumentCount, row.flag);
    }
}
} // namespace

// Defined after kFamilies, which needs only the address and so can name a family before this
// point, given its declaration in a header. The rows are read later, when
// InitDeviceServiceFunctions runs. That declaration also gives the constant external linkage,
// which a const at namespace scope would otherwise lack.
const DeviceFamily kAdvertisingFamily = Family("advertising", kAdvertising);
// The text is a label for the family; AddFamily reads only the rows and the count, so rewording it
// does not affect which names scripts can call.
const DeviceFamily kSocialFamily = Family("social", kSocial);
// Comes after the social family and before the digests in kFamilies. The position of this
// definition has no influence on that order.
const DeviceFamily kPauseFamily = Family("pause and focus", kPause);
const DeviceFamily kPowerFamily = Family("network state, power saving and orientation", kPower);
// Covers the winphone_ names only; the win8_ tile names are in kWin8 and are added separately.
const DeviceFamily kPhoneTileFamily = Family("phone tiles", kPhoneTiles);
// Stands next to last in kFamilies, just before the console family.
const DeviceFamily kExtensionStubFamily = Family("extension stubs", kExtensionStubs);
// Its place at the end of kFamilies is what makes its rows the last of the families; moving this
// definition would not change that.
const DeviceFamily kConsoleFamily = Family("console platforms and video", kConsole);

// Prepares the achievement state, then registers the families, then the script-object builtins.
// The back end's hooks have to be in place before the call, because startAchievements is tried
// just once here and a hook set later is not started by this function.
void InitDeviceServiceFunctions() {
    // Comes before the load, because a reset after it would throw away whatever the load had put
    // in the queue.
    AchievementQueue_Reset();
    // The counterpart of AchievementCacheSave in DeviceServices_Shutdown: what one run saves on
    // leaving is read here by the next.
    AchievementCacheLoad();
    const DeviceBackend& backend = Device_Backend();
    // Assigns through the reference that Achievements_Available returns. Without a hook the &&
    // stops early and the result is false; with one, the hook runs and its answer is stored. A
    // false here does not hold back the registration below.
    Achievements_Available() = backend.startAchievements && backend.startAchievements();
    // Every family is added whatever the back end offers, so a script's names resolve even when a
    // service is absent. It is then up to each builtin to deal with the missing hook, as the
    // analytics ones do by testing it.
    for (const DeviceFamily* family : kFamilies)
        AddFamily(*family);
    InitJSFunctions(); // the script-object runtime's builtins, in every run
}

// Separate from InitDeviceServiceFunctions, which does not call it, so the caller decides whether
// and when the win8_ names are registered.
void InitWin8Functions() {
    // Takes the array itself and not a DeviceFamily, so no label or entry in kFamilies is needed
    // for these rows.
    Function_AddRows(kWin8);
}

// Like the Win8 rows, these are left out of InitDeviceServiceFunctions and need a call of their
// own before scripts can use the push names.
void InitPushFunctions() {
    // Written before the rows are added, so the log shows that this step was reached even if the
    // registration then fails.
    DebugConsole->Output("InitPushFunctions...");
    Function_AddRows(kPush);
}
