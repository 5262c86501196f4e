// The builtin constants of the script language, in registration order. Every value is a real.
#include <cstdio>
#include <initializer_list>

#include "Files/Code/Code_Constant.h"

namespace {
// The name is only borrowed for the call, as the table keeps its own copy.
struct Named {
    const char* name;
    double value;
};

void AddEach(std::initializer_list<Named> constants) {
    for (const Named& constant : constants)
        Code_Constant_AddReal(constant.name, constant.value);
}

// Consecutive values from `first`, in the order written.
void AddFrom(double first, std::initializer_list<const char*> names) {
    // A name's place in the list is its value: starting at 16, four names get 16, 17, 18 and 19.
    // Inserting or removing one in the middle shifts all those after it, so names with gaps or
    // shared values go through AddEach instead.
    for (const char* name : names)
        Code_Constant_AddReal(name, first++);
}

void AddColours() {
    // Red is in the lowest byte, green in the next and blue in the third: c_red is 255, c_lime 255
    // * 256 = 65280 and c_blue 255 * 65536 = 16711680. c_orange is 255 + 160 * 256 + 64 * 65536 =
    // 4235519. c_ltgray and c_silver are two names for one value.
    AddEach({{"c_aqua", 16776960},
             {"c_black", 0},
             {"c_blue", 16711680},
             {"c_dkgray", 4210752},
             {"c_fuchsia", 16711935},
             {"c_gray", 8421504},
             {"c_green", 32768},
             {"c_lime", 65280},
             {"c_ltgray", 12632256},
             {"c_maroon", 128},
             {"c_navy", 8388608},
             {"c_olive", 32896},
             {"c_purple", 8388736},
             {"c_red", 255},
             {"c_silver", 12632256},
             {"c_teal", 8421376},
             {"c_white", 16777215},
             {"c_yellow", 65535},
             {"c_orange", 4235519}});
}

void AddBlend() {
    // These modes run from 0 to 3 and overlap the factors below, so 1 is both bm_add and bm_zero.
    // That does no harm to a lookup, which goes from name to value and never back.
    AddFrom(0, {"bm_normal", "bm_add", "bm_max", "bm_subtract"});
    // Written out in pairs because the two spellings of a colour factor share a value, which a
    // running count cannot express.
    AddEach({{"bm_zero", 1},
             {"bm_one", 2},
             {"bm_src_color", 3},
             {"bm_src_colour", 3},
             {"bm_inv_src_color", 4},
             {"bm_inv_src_colour", 4},
             {"bm_src_alpha", 5},
             {"bm_inv_src_alpha", 6},
             {"bm_dest_alpha", 7},
             {"bm_inv_dest_alpha", 8},
             {"bm_dest_color", 9},
             {"bm_dest_colour", 9},
             {"bm_inv_dest_colour", 10},
             {"bm_src_alpha_sat", 11}});
}

void AddAudio() {
    // Gives 0 to 6; each clamped form directly follows its plain one.
    AddFrom(0,
            {"audio_falloff_none", "audio_falloff_inverse_distance", "audio_falloff_inverse_distance_clamped",
             "audio_falloff_linear_distance", "audio_falloff_linear_distance_clamped",
             "audio_falloff_exponent_distance", "audio_falloff_exponent_distance_clamped"});
    // Two independent sets that both begin at 0, so audio_old_system and audio_mono have the same
    // value.
    AddEach({{"audio_old_system", 0},
             {"audio_new_system", 1},
             {"audio_mono", 0},
             {"audio_stereo", 1},
             {"audio_3d", 2}});
}

void AddInputNames() {
    // Horizontal and vertical alignment each count from 0 to 2. The file attributes in
    // AddFilesAndCursors share the fa_ prefix but use other names, so neither set replaces the
    // other.
    AddEach({{"fa_left", 0},
             {"fa_center", 1},
             {"fa_right", 2},
             {"fa_top", 0},
             {"fa_middle", 1},
             {"fa_bottom", 2}});
    // Starting at -1 puts mb_none on 0 and the real buttons on 1 to 3.
    AddFrom(-1, {"mb_any", "mb_none", "mb_left", "mb_right", "mb_middle"});
    // Apart from vk_nokey and vk_anykey these are the Windows virtual-key codes, so they cannot be
    // renumbered freely. vk_enter and vk_return name the same key.
    AddEach({{"vk_nokey", 0},        {"vk_anykey", 1},    {"vk_enter", 13},   {"vk_return", 13},
             {"vk_shift", 16},       {"vk_control", 17},  {"vk_alt", 18},     {"vk_escape", 27},
             {"vk_space", 32},       {"vk_backspace", 8}, {"vk_tab", 9},      {"vk_pause", 19},
             {"vk_printscreen", 44}, {"vk_left", 37},     {"vk_right", 39},   {"vk_up", 38},
             {"vk_down", 40},        {"vk_home", 36},     {"vk_end", 35},     {"vk_delete", 46},
             {"vk_insert", 45},      {"vk_pageup", 33},   {"vk_pagedown", 34}});
    // Runs from 112 to 123, directly after vk_divide at 111.
    AddFrom(112, {"vk_f1", "vk_f2", "vk_f3", "vk_f4", "vk_f5", "vk_f6", "vk_f7", "vk_f8", "vk_f9", "vk_f10",
                  "vk_f11", "vk_f12"});
    // Digit n is 96 + n, so vk_numpad9 is 105 and vk_multiply follows at 106.
    AddFrom(96, {"vk_numpad0", "vk_numpad1", "vk_numpad2", "vk_numpad3", "vk_numpad4", "vk_numpad5",
                 "vk_numpad6", "vk_numpad7", "vk_numpad8", "vk_numpad9"});
    // The left and right modifier keys alternate: each right-hand code is its left-hand code plus
    // 1, as with vk_lshift 160 and vk_rshift 161.
    AddEach({{"vk_divide", 111},
             {"vk_multiply", 106},
             {"vk_subtract", 109},
             {"vk_add", 107},
             {"vk_decimal", 110},
             {"vk_lshift", 160},
             {"vk_lcontrol", 162},
             {"vk_lalt", 164},
             {"vk_rshift", 161},
             {"vk_rcontrol", 163},
             {"vk_ralt", 165}});
    // Twenty names from 0x8001 to 0x8014, far above the key codes in this function, so a gamepad
    // value cannot be mistaken for one of them.
    AddFrom(0x8001, {"gp_face1",     "gp_face2",      "gp_face3",      "gp_face4",  "gp_shoulderl",
                     "gp_shoulderr", "gp_shoulderlb", "gp_shoulderrb", "gp_select", "gp_start",
                     "gp_stickl",    "gp_stickr",     "gp_padu",       "gp_padd",   "gp_padl",
                     "gp_padr",      "gp_axislh",     "gp_axislv",     "gp_axisrh", "gp_axisrv"});
}

// Adds the thirteen gestures under one prefix with consecutive values from first. The order of the
// list is therefore part of the numbering: tap is first + 0 and rotate_end is first + 12.
void AddGestureNumbers(double first, const char* prefix) {
    static const char* const kGestures[] = {
        "tap",      "double_tap", "drag_start", "dragging",     "drag_end", "flick",     "pinch_start",
        "pinch_in", "pinch_out",  "pinch_end",  "rotate_start", "rotating", "rotate_end"};
    // The longest result, "ev_global_gesture_rotate_start", takes 30 characters and its NUL. One
    // array can serve every pass because adding a constant duplicates the name.
    char name[64];
    for (const char* gesture : kGestures) {
        std::snprintf(name, sizeof name, "%s%s", prefix, gesture);
        Code_Constant_AddReal(name, first++);
    }
}

void AddEvents(bool layerMode) {
    // The event kinds are listed out of numeric order, with ev_clean_up at 12 between 1 and 3, so
    // each carries its number explicitly.
    AddEach({{"ev_create", 0},
             {"ev_destroy", 1},
             {"ev_clean_up", 12},
             {"ev_step", 3},
             {"ev_alarm", 2},
             {"ev_keyboard", 5},
             {"ev_mouse", 6},
             {"ev_collision", 4},
             {"ev_other", 7},
             {"ev_draw", 8},
             {"ev_keypress", 9},
             {"ev_keyrelease", 10},
             {"ev_trigger", 11}});
    // ev_cleanup is a second name for the 12 of ev_clean_up. Without layer mode these three names
    // are simply absent, and a lookup for them finds nothing unless the game defines them.
    if (layerMode) AddEach({{"ev_cleanup", 12}, {"ev_gesture", 13}, {"ev_pre_create", 14}});
    // From here on the numbers begin again at 0 for several groups, so a number identifies an
    // event only within its own group. This one covers 0 to 13.
    AddFrom(0,
            {"ev_left_button", "ev_right_button", "ev_middle_button", "ev_no_button", "ev_left_press",
             "ev_right_press", "ev_middle_press", "ev_left_release", "ev_right_release", "ev_middle_release",
             "ev_mouse_enter", "ev_mouse_leave", "ev_global_press", "ev_global_release"});
    // Directions take 16 to 19 and the buttons below 21 to 28; 20 has no name, which is why the
    // two lists are separate.
    AddFrom(16, {"ev_joystick1_left", "ev_joystick1_right", "ev_joystick1_up", "ev_joystick1_down"});
    AddFrom(21,
            {"ev_joystick1_button1", "ev_joystick1_button2", "ev_joystick1_button3", "ev_joystick1_button4",
             "ev_joystick1_button5", "ev_joystick1_button6", "ev_joystick1_button7", "ev_joystick1_button8"});
    // The second joystick lies 15 above the first in both lists: left goes from 16 to 31 and
    // button1 from 21 to 36.
    AddFrom(31, {"ev_joystick2_left", "ev_joystick2_right", "ev_joystick2_up", "ev_joystick2_down"});
    AddFrom(36,
            {"ev_joystick2_button1", "ev_joystick2_button2", "ev_joystick2_button3", "ev_joystick2_button4",
             "ev_joystick2_button5", "ev_joystick2_button6", "ev_joystick2_button7", "ev_joystick2_button8"});
    // Three blocks of left, right, middle: held at 50 to 52, press at 53 to 55, release at 56 to
    // 58. The wheel names start at 60, leaving 59 unnamed.
    AddFrom(50, {"ev_global_left_button", "ev_global_right_button", "ev_global_middle_button",
                 "ev_global_left_press", "ev_global_right_press", "ev_global_middle_press",
                 "ev_global_left_release", "ev_global_right_release", "ev_global_middle_release"});
    AddFrom(60, {"ev_mouse_wheel_up", "ev_mouse_wheel_down"});
    // Fills 0 to 9 exactly; an eleventh name here would collide with ev_user0.
    AddFrom(0, {"ev_outside", "ev_boundary", "ev_game_start", "ev_game_end", "ev_room_start", "ev_room_end",
                "ev_no_more_lives", "ev_animation_end", "ev_end_of_path", "ev_no_more_health"});
    // ev_user0 is 10, so user event n is 10 + n and ev_user15 is 25.
    AddFrom(10, {"ev_user0", "ev_user1", "ev_user2", "ev_user3", "ev_user4", "ev_user5", "ev_user6",
                 "ev_user7", "ev_user8", "ev_user9", "ev_user10", "ev_user11", "ev_user12", "ev_user13",
                 "ev_user14", "ev_user15"});
    AddEach({{"ev_close_button", 30}});
    AddFrom(0, {"ev_step_normal", "ev_step_begin", "ev_step_end"});
    if (layerMode) {
        AddGestureNumbers(0, "ev_gesture_");
        // A global gesture is its plain counterpart plus 64: ev_gesture_flick is 5 and
        // ev_global_gesture_flick is 69.
        AddGestureNumbers(64, "ev_global_gesture_");
    }
    // These overlap the global gestures when layer mode is on: 64 is both ev_gui and
    // ev_global_gesture_tap. The gap at 65 and 66 is why the values are written out.
    AddEach({{"ev_async", 62},
             {"ev_dialog", 63},
             {"ev_gui", 64},
             {"ev_cloud", 67},
             {"ev_networking", 68},
             {"ev_steam", 69},
             {"ev_social", 70},
             {"ev_push_notification", 71},
             {"ev_save_load", 72},
             {"ev_audio_recording", 73},
             {"ev_audio_playback", 74},
             {"ev_system_event", 75}});
}

void AddFilesAndCursors(bool externalFunctions) {
    AddEach({{"ty_real", 0}, {"ty_string", 1}});
    // The calling-convention names exist only when external functions are allowed.
    if (externalFunctions) AddEach({{"dll_cdecl", 0}, {"dll_stdcall", 1}});
    // Single bits that can be added together: fa_readonly and fa_hidden make 3. They match the
    // file attribute bits of Windows.
    AddEach({{"fa_readonly", 1},
             {"fa_hidden", 2},
             {"fa_sysfile", 4},
             {"fa_volumeid", 8},
             {"fa_directory", 16},
             {"fa_archive", 32}});
    AddEach({{"cr_default", 0}, {"cr_none", -1}, {"cr_arrow", -2}, {"cr_cross", -3}, {"cr_beam", -4}});
    // Cursor numbers count downwards, which AddFrom cannot do, hence the separate loop. It resumes
    // at -6, leaving -5 unnamed, and ends with cr_size_all at -22. As with AddFrom, the order of
    // the names fixes their values.
    double cursor = -6;
    for (const char* name : {"cr_size_nesw", "cr_size_ns", "cr_size_nwse", "cr_size_we", "cr_uparrow",
                             "cr_hourglass", "cr_drag", "cr_nodrop", "cr_hsplit", "cr_vsplit", "cr_multidrag",
                             "cr_sqlwait", "cr_no", "cr_appstart", "cr_help", "cr_handpoint", "cr_size_all"})
        Code_Constant_AddReal(name, cursor--);
}

void AddParticles() {
    // Each call in this function opens a new set at 0, so names from different sets share values:
    // pt_shape_disk and ps_distr_gaussian are both 1. Joining two lists would renumber the second.
    AddFrom(0, {"pt_shape_pixel", "pt_shape_disk", "pt_shape_square", "pt_shape_line", "pt_shape_star",
                "pt_shape_circle", "pt_shape_ring", "pt_shape_sphere", "pt_shape_flare", "pt_shape_spark",
                "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke", "pt_shape_snow"});
    AddFrom(0, {"ps_distr_linear", "ps_distr_gaussian", "ps_distr_invgaussian"});
    AddFrom(0, {"ps_shape_rectangle", "ps_shape_ellipse", "ps_shape_diamond", "ps_shape_line"});
    AddFrom(0, {"ps_force_constant", "ps_force_linear", "ps_force_quadratic"});
    AddFrom(0, {"ps_deflect_vertical", "ps_deflect_horizontal"});
    AddFrom(0, {"ps_change_all", "ps_change_shape", "ps_change_motion"});
    AddFrom(0, {"ef_explosion", "ef_ring", "ef_ellipse", "ef_firework", "ef_smoke", "ef_smokeup", "ef_star",
                "ef_spark", "ef_flare", "ef_cloud", "ef_rain", "ef_snow"});
}

void AddPlatforms(bool layerMode) {
    AddFrom(0, {"display_landscape", "display_portrait", "display_landscape_flipped",
                "display_portrait_flipped"});
    // os_win32 and os_windows are the same platform number, and os_unknown is negative to stay
    // clear of the real ones.
    AddEach({{"os_unknown", -1}, {"os_win32", 0}, {"os_windows", 0}, {"os_macosx", 1}});
    // Only this name depends on the mode. The next list starts at 3 either way, so 2 is left empty
    // in layer mode and os_ios to os_uwp keep 3 to 18.
    if (!layerMode) AddEach({{"os_psp", 2}});
    AddFrom(3, {"os_ios", "os_android", "os_symbian", "os_linux", "os_winphone", "os_tizen", "os_win8native",
                "os_wiiu", "os_3ds", "os_psvita", "os_bb10", "os_ps4", "os_xboxone", "os_ps3", "os_xbox360",
                "os_uwp"});
}

void AddPhysics() {
    AddFrom(0,
            {"phy_joint_anchor_1_x", "phy_joint_anchor_1_y", "phy_joint_anchor_2_x", "phy_joint_anchor_2_y",
             "phy_joint_reaction_force_x", "phy_joint_reaction_force_y", "phy_joint_reaction_torque"});
    // Speed is 7 and angle is 8, the reverse of the order written, so these two cannot join the
    // running lists, which cover 0 to 6 before them and 9 to 18 after.
    AddEach({{"phy_joint_angle", 8}, {"phy_joint_motor_speed", 7}});
    AddFrom(9, {"phy_joint_motor_torque", "phy_joint_max_motor_torque", "phy_joint_translation",
                "phy_joint_speed", "phy_joint_motor_force", "phy_joint_max_motor_force", "phy_joint_length_1",
                "phy_joint_length_2", "phy_joint_damping_ratio", "phy_joint_frequency"});
    // One bit per kind of shape to draw, so they can be summed: shapes and joints give 3, and all
    // seven give 127.
    AddEach({{"phy_debug_render_shapes", 1},
             {"phy_debug_render_joints", 2},
             {"phy_debug_render_coms", 4},
             {"phy_debug_render_aabb", 8},
             {"phy_debug_render_obb", 16},
             {"phy_debug_render_core_shapes", 32},
             {"phy_debug_render_collision_pairs", 64}});
}

void AddServices() {
    AddFrom(0, {"matrix_view", "matrix_projection", "matrix_world"});
    AddFrom(0,
            {"ov_friends", "ov_community", "ov_players", "ov_settings", "ov_gamegroup", "ov_achievements"});
    AddFrom(0, {"lb_sort_none", "lb_sort_ascending", "lb_sort_descending"});
    AddFrom(0, {"lb_disp_none", "lb_disp_numeric", "lb_disp_time_sec", "lb_disp_time_ms"});
    // Success is 1 here, not 0, so it stands apart from the lists that count from 0.
    AddEach({{"ugc_result_success", 1}});
    AddFrom(0, {"ugc_filetype_community", "ugc_filetype_microtrans"});
    AddFrom(0, {"ugc_visibility_public", "ugc_visibility_friends_only", "ugc_visibility_private"});
    // The position in each of the ugc_ lists is the number itself, so a name may be appended but
    // not sorted in: ugc_query_RankedByTextSearch is 11 only because eleven names precede it.
    AddFrom(0,
            {"ugc_query_RankedByVote", "ugc_query_RankedByPublicationDate",
             "ugc_query_AcceptedForGameRankedByAcceptanceDate", "ugc_query_RankedByTrend",
             "ugc_query_FavoritedByFriendsRankedByPublicationDate",
             "ugc_query_CreatedByFriendsRankedByPublicationDate", "ugc_query_RankedByNumTimesReported",
             "ugc_query_CreatedByFollowedUsersRankedByPublicationDate", "ugc_query_NotYetRated",
             "ugc_query_RankedByTotalVotesAsc", "ugc_query_RankedByVotesUp", "ugc_query_RankedByTextSearch"});
    AddFrom(0, {"ugc_sortorder_CreationOrderDesc", "ugc_sortorder_CreationOrderAsc", "ugc_sortorder_TitleAsc",
                "ugc_sortorder_LastUpdatedDesc", "ugc_sortorder_SubscriptionDateDesc",
                "ugc_sortorder_VoteScoreDesc", "ugc_sortorder_ForModeration"});
    AddFrom(0, {"ugc_list_Published", "ugc_list_VotedOn", "ugc_list_VotedUp", "ugc_list_VotedDown",
                "ugc_list_WillVoteLater", "ugc_list_Favorited", "ugc_list_Subscribed",
                "ugc_list_UsedOrPlayed", "ugc_list_Followed"});
    AddFrom(0, {"ugc_match_Items", "ugc_match_Items_Mtx", "ugc_match_Items_ReadyToUse",
                "ugc_match_Collections", "ugc_match_Artwork", "ugc_match_Videos", "ugc_match_Screenshots",
                "ugc_match_AllGuides", "ugc_match_WebGuides", "ugc_match_IntegratedGuides",
                "ugc_match_UsableInGame", "ugc_match_ControllerBindings"});
    AddFrom(0, {"timezone_local", "timezone_utc"});
    AddFrom(
        0, {"buffer_fixed", "buffer_grow", "buffer_wrap", "buffer_fast", "buffer_vbuffer", "buffer_network"});
    // Buffer types begin at 1, unlike the buffer kinds above, so no type has the value 0.
    // buffer_u64 comes after buffer_string, at 12, rather than beside the other integers.
    AddFrom(1,
            {"buffer_u8", "buffer_s8", "buffer_u16", "buffer_s16", "buffer_u32", "buffer_s32", "buffer_f16",
             "buffer_f32", "buffer_f64", "buffer_bool", "buffer_string", "buffer_u64", "buffer_text"});
    // buffer_seek_relative is 1, the same number that CodeByteStream::SetPosition passes to Seek
    // along with a signed distance.
    AddFrom(0, {"buffer_seek_start", "buffer_seek_relative", "buffer_seek_end"});
}
} // namespace

// The order of the calls is the index order seen through Code_Constant_Get, and the newest entry
// wins among equal names. The two flags only decide whether some rows are present; they never
// change the value of a row that is.
void Code_Constant_AddBuiltins(bool layerMode, bool externalFunctions) {
    // Written out because -6 has no name: global is -5 and local is -7.
    AddEach({{"self", -1}, {"other", -2}, {"all", -3}, {"noone", -4}, {"global", -5}, {"local", -7}});
    AddEach({{"true", 1}, {"false", 0}});
    // Rounded to single precision and widened again, giving about 3.14159274. It differs from the
    // double nearest to pi by about 8.7e-8, which is more than the starting math epsilon of 1e-10,
    // so the two do not compare as equal.
    AddEach({{"pi", static_cast<double>(3.14159265358979323846f)}});
    AddFrom(1, {"pr_pointlist", "pr_linelist", "pr_linestrip", "pr_trianglelist", "pr_trianglestrip",
                "pr_trianglefan"});
    AddColours();
    AddBlend();
    // Texture filter and mip names are registered only in layer mode, each set counting from 0.
    if (layerMode) {
        AddFrom(0, {"tf_point", "tf_linear", "tf_anisotropic"});
        AddFrom(0, {"mip_off", "mip_on", "mip_markedonly"});
    }
    AddAudio();
    AddInputNames();
    AddEvents(layerMode);
    AddFilesAndCursors(externalFunctions);
    AddParticles();
    AddPlatforms(layerMode);
    AddPhysics();
    AddAudio();
    AddServices();
}
