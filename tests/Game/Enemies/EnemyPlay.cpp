/*
 * Builds the options that start a level, then steps the running Play and reads results back from
 * it. EnemyLevelTakingSpeeds is EnemyLevel with one watched function, so both start alike.
 * EnemySounds filters what Play has recorded, so tests call ForgetCalls first to see only later
 * sounds.
 */
#include "Game/Enemies/EnemyPlay.h"

#include "Game/support/StartUp.h"

namespace tarn::test {

using namespace game;

PlayOptions EnemyLevel(RoomId room, std::function<void()> then, std::vector<std::string> watch,
                       std::function<void(const std::string&, Inst)> onWatchedRun) {
    return PlayOptions{.room = room,
                       .setUp = StartUpGlobals({.then = std::move(then)}),
                       .watch = std::move(watch),
                       .onWatchedRun = std::move(onWatchedRun)};
}

PlayOptions EnemyLevelTakingSpeeds(RoomId room, PlayerSpeeds& speeds, std::function<void()> then) {
    // The callback holds a reference, so `speeds` must outlive the Play; each player Step
    // overwrites it.
    return EnemyLevel(room, std::move(then), {"tsl_Object_oPlayer_Step_0"},
                      [&speeds](const std::string&, Inst player) {
                          speeds = {player[hsp], player[vsp]};
                      });
}

std::vector<int> EnemySounds(const Play& play) {
    std::vector<int> sounds;
    for (const int sound : play.SoundsPlayed())
        for (const SoundId enemys : {snd::xEnemy, snd::xDamage, snd::xGameOver, snd::xBossSuccess})
            if (sound == enemys.index) sounds.push_back(sound);
    return sounds;
}

std::vector<Value> WritesOf(const Play& play, const std::string& key) {
    std::vector<Value> values;
    // The name is tested first, so args is indexed only for ini writes, whose arguments are
    // section, key, value.
    for (const BuiltinCallRecord& call : play.Calls())
        if (call.name.starts_with("ini_write_") && call.args[1] == key) values.push_back(call.args[2]);
    return values;
}

Inst FirstOfKind(Play& play, ObjectId object) {
    for (const Inst instance : play.All(object))
        if (instance[object_index] == object.index) return instance;
    // With only children present, the result is still an empty Inst.
    return Inst();
}

void FramesHoldingPlayer(Play& play, int n, double x, double y, const std::function<void()>& each) {
    for (int i = 0; i < n; ++i) {
        // Placed before the frame runs, so `each` sees the player wherever that frame left it.
        PutPlayer(play, x, y);
        play.Frames(1);
        if (each) each();
    }
}

} // namespace tarn::test
