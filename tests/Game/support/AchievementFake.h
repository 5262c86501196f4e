// The achievement service as a test wants it, in place of the runner's Steam builtins for the
// scope: running, with each name locked or unlocked (steam_get_achievement answers 0 or 1, and a
// name it does not know answers 0 as a failed query does; steam_set_achievement unlocks and
// answers 1), or not running (every answer -1 and nothing happens). Every get and set is logged
// in order, besides the Play's own call log. With .mobile the mobile service stands in too, logged
// in: achievement_available answers 1 and each achievement_post is logged as "post <name>
// <percent>"; achievement_login_status answers .signedIn, and achievement_login and the two platform
// screens are logged as "login", "show leaderboards", "show achievements". Made while a Play runs (its setUp, or after it has
// started), gone before the Play ends:
//
//     Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
//     AchievementFake steam({.unlocked = {"NovicePlayer"}, .locked = {"ExperiencedPlayer"}});
//     ...
//     EXPECT_EQ(steam.Log(), (std::vector<std::string>{"get NovicePlayer", "get ExperiencedPlayer",
//                                                      "set ExperiencedPlayer"}));
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarn::test {

struct AchievementService {
    bool running = true;
    std::set<std::string> unlocked = {};
    std::set<std::string> locked = {};
    // The mobile achievement service, logged in (achievement_available, achievement_post).
    bool mobile = false;
    // What achievement_login_status answers on the mobile service (a sign-in changes nothing).
    bool signedIn = false;
};

class AchievementFake {
public:
    explicit AchievementFake(AchievementService service = {});
    ~AchievementFake();
    AchievementFake(const AchievementFake&) = delete;
    AchievementFake& operator=(const AchievementFake&) = delete;

    // "get <name>", "set <name>" (and the mobile service's lines), in the order asked.
    const std::vector<std::string>& Log() const { return log_; }
    void ForgetLog() { log_.clear(); }
    bool Unlocked(const std::string& name) const;

    // What the builtins answer (AchievementFake.cpp).
    double Get(const std::string& name);
    double Set(const std::string& name);
    void Post(const std::string& name, double percent);
    bool SignedIn() const { return signedIn_; }
    void Note(const std::string& line) { log_.push_back(line); }

private:
    bool running_, mobile_, signedIn_;
    std::map<std::string, bool> names_;
    std::vector<std::string> log_;
};

} // namespace tarn::test
