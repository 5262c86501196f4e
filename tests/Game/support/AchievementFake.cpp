/*
 * Swaps the runner's achievement builtins for fakes while an AchievementFake lives, and puts the
 * saved routines back when it ends. A script's call lands in a plain function here, which reaches
 * the live object through g_fake, passes the name on and wraps the answer as a real. The object
 * itself keeps the lock states and the log. The builtins must be registered before it is made,
 * since each routine is looked up by name and a missing one throws.
 */
#include "Game/support/AchievementFake.h"

#include <iterator>
#include <stdexcept>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Builtin.h"

namespace tarn::test {
namespace {
// Null while no fake lives. A TRoutine is a bare function pointer with no room for an object, so
// the fakes find theirs here.
AchievementFake* g_fake = nullptr;

constexpr const char* kGet = "steam_get_achievement";
constexpr const char* kSet = "steam_set_achievement";
constexpr const char* kAvailable = "achievement_available";
constexpr const char* kPost = "achievement_post";

std::string NameOf(const ScriptValue* args) {
    // The text is copied into the returned string, because `name` ends with this function; a null
    // text becomes an empty name.
    const ArgumentText name(args, 0);
    return name.Get() ? name.Get() : "";
}

void FakeGet(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(g_fake ? g_fake->Get(NameOf(args)) : -1);
}

void FakeSet(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(g_fake ? g_fake->Set(NameOf(args)) : -1);
}

void FakeAvailable(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(g_fake ? 1 : 0);
}

void FakePost(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    // The count is checked before args[1] is read; a call with any other count logs nothing and
    // still answers 0.
    if (g_fake && argc == 2) g_fake->Post(NameOf(args), ValueToReal(args[1]));
    result = MakeReal(0);
}

void FakeLoginStatus(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(g_fake && g_fake->SignedIn() ? 1 : 0);
}

// The line is a template argument so that each builtin gets its own plain function. The lines are
// named arrays because a string literal cannot be a template argument.
template <const char* Line>
void FakeNoted(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    if (g_fake) g_fake->Note(Line);
    result = MakeReal(0);
}
constexpr char kLoginLine[] = "login";
constexpr char kLeaderboardsLine[] = "show leaderboards";
constexpr char kAchievementsLine[] = "show achievements";

// The mobile service's builtins beyond available and post.
struct MobileFake {
    const char* name;
    TRoutine fake;
};
constexpr MobileFake kMobileFakes[] = {
    {"achievement_login_status", FakeLoginStatus},
    {"achievement_login", FakeNoted<kLoginLine>},
    {"achievement_show_leaderboards", FakeNoted<kLeaderboardsLine>},
    {"achievement_show_achievements", FakeNoted<kAchievementsLine>},
};

TRoutine Routine(const char* name) {
    int id = -1;
    if (!Function_Find(name, &id)) throw std::logic_error(std::string("no builtin ") + name + " to stand in for");
    return Function_Get(id)->function;
}

struct Saved {
    TRoutine get = nullptr, set = nullptr, available = nullptr, post = nullptr;
    TRoutine mobile[std::size(kMobileFakes)] = {};
};
Saved g_saved;
} // namespace

AchievementFake::AchievementFake(AchievementService service)
    : running_(service.running), mobile_(service.mobile), signedIn_(service.signedIn) {
    if (g_fake) throw std::logic_error("one AchievementFake at a time");
    for (const std::string& name : service.locked) names_[name] = false;
    // Runs after the locked names, so a name in both sets ends up unlocked.
    for (const std::string& name : service.unlocked) names_[name] = true;
    // Saved before the first replacement, or the destructor would put the fakes back instead of
    // the runner's routines.
    g_saved = {Routine(kGet), Routine(kSet), Routine(kAvailable), Routine(kPost)};
    Function_Replace(kGet, FakeGet);
    Function_Replace(kSet, FakeSet);
    if (mobile_) {
        Function_Replace(kAvailable, FakeAvailable);
        Function_Replace(kPost, FakePost);
        for (size_t i = 0; i < std::size(kMobileFakes); ++i) {
            g_saved.mobile[i] = Routine(kMobileFakes[i].name);
            Function_Replace(kMobileFakes[i].name, kMobileFakes[i].fake);
        }
    }
    g_fake = this;
}

AchievementFake::~AchievementFake() {
    Function_Replace(kGet, g_saved.get);
    Function_Replace(kSet, g_saved.set);
    // Only a mobile fake replaced these, and only then do the saved pointers hold routines.
    if (mobile_) {
        Function_Replace(kAvailable, g_saved.available);
        Function_Replace(kPost, g_saved.post);
        for (size_t i = 0; i < std::size(kMobileFakes); ++i) Function_Replace(kMobileFakes[i].name, g_saved.mobile[i]);
    }
    g_fake = nullptr;
}

bool AchievementFake::Unlocked(const std::string& name) const {
    const auto found = names_.find(name);
    return found != names_.end() && found->second;
}

double AchievementFake::Get(const std::string& name) {
    // Logged before the running check, so a query answered with -1 still shows in the log.
    log_.push_back("get " + name);
    if (!running_) return -1;
    return Unlocked(name) ? 1 : 0;
}

double AchievementFake::Set(const std::string& name) {
    log_.push_back("set " + name);
    if (!running_) return -1;
    names_[name] = true;
    return 1;
}

void AchievementFake::Post(const std::string& name, double percent) {
    // The cast drops the fraction: 33.9 is logged as 33.
    log_.push_back("post " + name + " " + std::to_string(static_cast<int>(percent)));
}

} // namespace tarn::test
