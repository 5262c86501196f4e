#include "Game/support/AchievementFake.h"

#include <stdexcept>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Builtin.h"

namespace tarn::test {
namespace {
AchievementFake* g_fake = nullptr;

constexpr const char* kGet = "steam_get_achievement";
constexpr const char* kSet = "steam_set_achievement";

std::string NameOf(const ScriptValue* args) {
    const ArgumentText name(args, 0);
    return name.Get() ? name.Get() : "";
}

void FakeGet(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(g_fake ? g_fake->Get(NameOf(args)) : -1);
}

void FakeSet(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(g_fake ? g_fake->Set(NameOf(args)) : -1);
}

TRoutine Routine(const char* name) {
    int id = -1;
    if (!Function_Find(name, &id)) throw std::logic_error(std::string("no builtin ") + name + " to stand in for");
    return Function_Get(id)->function;
}

struct Saved {
    TRoutine get = nullptr, set = nullptr;
};
Saved g_saved;
} // namespace

AchievementFake::AchievementFake(AchievementService service) : running_(service.running) {
    if (g_fake) throw std::logic_error("one AchievementFake at a time");
    for (const std::string& name : service.locked) names_[name] = false;
    for (const std::string& name : service.unlocked) names_[name] = true;
    g_saved = {Routine(kGet), Routine(kSet)};
    Function_Replace(kGet, FakeGet);
    Function_Replace(kSet, FakeSet);
    g_fake = this;
}

AchievementFake::~AchievementFake() {
    Function_Replace(kGet, g_saved.get);
    Function_Replace(kSet, g_saved.set);
    g_fake = nullptr;
}

bool AchievementFake::Unlocked(const std::string& name) const {
    const auto found = names_.find(name);
    return found != names_.end() && found->second;
}

double AchievementFake::Get(const std::string& name) {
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

} // namespace tarn::test
