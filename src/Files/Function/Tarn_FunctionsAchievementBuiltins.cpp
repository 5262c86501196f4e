// The achievement, challenge and leaderboard builtins: each checks and reads what it must and
// hands the rest to the back end (empty here).
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Tarn_Backend.h"
#include "Files/Function/Tarn_FunctionsAchievements.h"
#include "Files/Function/Tarn_FunctionsBuiltins.h"

namespace {
// The post builtins' checks: the count, then a string and a real; false after the error.
bool CheckPost(int argc, const ScriptValue* args) {
    if (argc != 2) {
        ShowRuntimeError("Illegal argument count", false);
        return false;
    }
    if (args[0].Kind() != VALUE_STRING || args[1].Kind() != VALUE_REAL) {
        ShowRuntimeError("Illegal argument type", false);
        return false;
    }
    return true;
}

template <void (*DeviceBackend::*operation)(const char*, float)>
void PostWithFloat(ScriptValue& result, int argc, const ScriptValue* args) {
    result = MakeReal(0);
    if (!CheckPost(argc, args) || !Achievements_Available()) return;
    const ArgumentText name(args, 0);
    const float value = GetArgFloat(args, 1);
    if (Device_Backend().*operation) (Device_Backend().*operation)(name.Get(), value);
}

#define NEUTRAL_BUILTIN(name, reads, answer)                                                                 \
    TARN_BUILTIN(name) {                                                                                     \
        Tarn_ReadArguments(args, argc, reads);                                                               \
        answer;                                                                                              \
    }
} // namespace

TARN_BUILTIN(F_AchievementLogin) {
    if (Device_Backend().login) Device_Backend().login();
}

TARN_BUILTIN(F_AchievementLogout) {
    if (Device_Backend().logout) Device_Backend().logout();
}

TARN_BUILTIN(F_AchievementAvailable) {
    result = MakeReal(Achievements_Available() ? 1 : 0);
}

TARN_BUILTIN(F_AchievementLoginStatus) {
    result = MakeReal(Device_Backend().loginState ? Device_Backend().loginState() : 0);
}

TARN_BUILTIN(F_AchievementPost) {
    PostWithFloat<&DeviceBackend::postAchievement>(result, argc, args);
}

TARN_BUILTIN(F_AchievementIncrement) {
    PostWithFloat<&DeviceBackend::incrementAchievement>(result, argc, args);
}

TARN_BUILTIN(F_AchievementPostScore) {
    result = MakeReal(0);
    if (!CheckPost(argc, args) || !Achievements_Available()) return;
    const ArgumentText name(args, 0);
    const int32_t score = GetArgInt32(args, 1);
    if (Device_Backend().postScore) Device_Backend().postScore(name.Get(), score);
}

TARN_BUILTIN(F_AchievementEvent) {
    OutputConsole->Output("Calling F_Tarn_AchievementEvent\n");
    Tarn_ReadArguments(args, argc, "s");
    result = MakeReal(0);
}

NEUTRAL_BUILTIN(F_AchievementNothing, "", (void)0)
NEUTRAL_BUILTIN(F_AchievementShow, "is", (void)0)
NEUTRAL_BUILTIN(F_AchievementZero, "", result = MakeReal(0))
NEUTRAL_BUILTIN(F_AchievementLoadLeaderboard, "siii", result = MakeReal(0))
NEUTRAL_BUILTIN(F_AchievementGetPic, "s", (void)0)
NEUTRAL_BUILTIN(F_AchievementGetInfo, "s", result = MakeReal(0))
NEUTRAL_BUILTIN(F_AchievementSendChallenge, "ssiis", result = MakeReal(0))
NEUTRAL_BUILTIN(F_AchievementShowChallengeNotifications, "i-i", (void)0)
NEUTRAL_BUILTIN(F_AchievementMapAchievement, "ss", (void)0)
NEUTRAL_BUILTIN(F_AchievementMapLeaderboard, "ssi", (void)0)
NEUTRAL_BUILTIN(F_OpenfeintThreeTexts, "sss", (void)0)
NEUTRAL_BUILTIN(F_OpenfeintOneText, "s", (void)0)
NEUTRAL_BUILTIN(F_OpenfeintAcceptChallenge, "", SetStringValue(result, ""))
NEUTRAL_BUILTIN(F_OpenfeintSendResult, "is", (void)0)

namespace {
// Achievements; the challenge and leaderboard service is the family further down the table.
constexpr BuiltinRow kAchievements[] = {
    {"Tarn_LoginAchievements", F_AchievementLogin, 0, false},
    {"Tarn_LogoutAchievements", F_AchievementLogout, 0, false},
    {"Tarn_AchievementsAvailable", F_AchievementAvailable, 0, false},
    {"Tarn_OF_IsOnline", F_AchievementLoginStatus, 0, false},
    {"Tarn_PostAchievement", F_AchievementPost, 2, false},
    {"Tarn_PostScore", F_AchievementPostScore, 2, false},
    {"Tarn_OF_AddAchievement", F_AchievementMapAchievement, 2, false},
    {"achievement_login", F_AchievementLogin, 0, false},
    {"achievement_logout", F_AchievementLogout, 0, false},
    {"achievement_available", F_AchievementAvailable, 0, false},
    {"achievement_login_status", F_AchievementLoginStatus, 0, false},
    {"achievement_post", F_AchievementPost, 2, false},
    {"achievement_increment", F_AchievementIncrement, 2, false},
    {"achievement_post_score", F_AchievementPostScore, 2, false},
    {"achievement_event", F_AchievementEvent, 1, false},
    {"achievement_reset", F_AchievementNothing, 0, false},
    {"achievement_show_achievements", F_AchievementNothing, 0, false},
    {"achievement_show_leaderboards", F_AchievementNothing, 0, false},
    {"achievement_show", F_AchievementShow, 2, false},
    {"achievement_load_friends", F_AchievementNothing, 0, false},
    {"achievement_load_progress", F_AchievementZero, 0, false},
    {"achievement_get_pic", F_AchievementGetPic, 1, false},
    {"achievement_get_info", F_AchievementGetInfo, 1, false},
    {"achievement_map_achievement", F_AchievementMapAchievement, 2, false},
};

constexpr BuiltinRow kChallenges[] = {
    {"Tarn_OF_AddLeaderboard", F_AchievementMapLeaderboard, 3, false},
    {"Tarn_OF_StartDashboard", F_AchievementNothing, 0, false},
    {"Tarn_OF_SendChallenge", F_OpenfeintThreeTexts, 3, false},
    {"Tarn_OF_SendInvite", F_OpenfeintOneText, 1, false},
    {"Tarn_OF_SendSocial", F_OpenfeintThreeTexts, 3, false},
    {"Tarn_OF_SetURL", F_OpenfeintOneText, 1, false},
    {"Tarn_OF_AcceptChallenge", F_OpenfeintAcceptChallenge, 0, false},
    {"Tarn_OF_SendChallengeResult", F_OpenfeintSendResult, 2, false},
    {"achievement_load_leaderboard", F_AchievementLoadLeaderboard, 4, false},
    {"achievement_send_challenge", F_AchievementSendChallenge, 5, false},
    {"achievement_get_challenges", F_AchievementNothing, 0, false},
    {"achievement_show_challenge_notifications", F_AchievementShowChallengeNotifications, 3, false},
    {"achievement_map_leaderboard", F_AchievementMapLeaderboard, 3, false},
    {"openfeint_start", F_AchievementNothing, 0, false},
    {"openfeint_send_challenge", F_OpenfeintThreeTexts, 3, false},
    {"openfeint_send_invite", F_OpenfeintOneText, 1, false},
    {"openfeint_send_social", F_OpenfeintThreeTexts, 3, false},
    {"openfeint_set_url", F_OpenfeintOneText, 1, false},
    {"openfeint_accept_challenge", F_OpenfeintAcceptChallenge, 0, false},
    {"openfeint_send_result", F_OpenfeintSendResult, 2, false},
};
} // namespace

const DeviceFamily kAchievementFamily = Family("achievements", kAchievements);
const DeviceFamily kChallengeFamily = Family("challenges and leaderboards", kChallenges);
