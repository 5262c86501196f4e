/*
 * Prepares a play for the HUD tests and sifts what it recorded by object, builtin and argument.
 * ControllerDrawsOfAFrame forgets the earlier calls and advances the game by a frame, while
 * CallsBy reads the log as it stands, so the order in which a test uses them matters.
 */
#include "Game/ScreenAndAmbience/HudSupport.h"

#include "Game/support/StartUp.h"

namespace tarn::test {
using namespace game;

PlayOptions LevelHud(RoomId room, int osType, std::function<void()> then) {
    return {.room = room,
            .osType = osType,
            .window = PixelSize{1920, 1080},
            .display = PixelSize{1920, 1080}, // what a handheld measures
            .setUp = StartUpGlobals({.then = [then] {
                global[comoJogar] = 0; // as the intro leaves it
                // Runs last, so a caller can override comoJogar; calling an empty std::function
                // would throw.
                if (then) then();
            }})};
}

void SettleTheWindow(Play& play) {
    play.Frames(kFramesToSettle);
}

void SetControl(Play& play, double control) {
    play.As(Inst(), [&] { global[controles] = control; });
}

std::vector<DrawRecord> ControllerDrawsOfAFrame(Play& play, ObjectId controller) {
    play.ForgetCalls();
    play.Frames(1);
    std::vector<DrawRecord> mine;
    for (const DrawRecord& d : play.Draws())
        if (d.call.object == controller.index && d.call.name != "draw_surface_stretched") mine.push_back(d);
    return mine;
}

std::vector<BuiltinCallRecord> CallsBy(Play& play, const std::string& name, ObjectId object) {
    std::vector<BuiltinCallRecord> calls;
    for (const BuiltinCallRecord& call : play.CallsOf(name))
        if (call.object == object.index) calls.push_back(call);
    return calls;
}

std::vector<DrawRecord> Only(const std::vector<DrawRecord>& draws, const std::string& name) {
    std::vector<DrawRecord> some;
    for (const DrawRecord& d : draws)
        if (d.call.name == name) some.push_back(d);
    return some;
}

double Arg(const DrawRecord& draw, size_t n) {
    // at() throws std::out_of_range when the draw has n arguments or fewer.
    return draw.call.args.at(n).AsReal().raw();
}

std::string TextArg(const DrawRecord& draw, size_t n) {
    const char* text = draw.call.args.at(n).Text();
    // A null pointer becomes an empty string, since std::string must not be built from null.
    return text ? text : "";
}

} // namespace tarn::test
