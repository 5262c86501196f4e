// A physics room for tests: a builder-made game loaded with every builtin group and the builtin
// variables, whose running room (the EventGame's) gets a physics world of its own; instances are
// spawned at a place with their automatic bodies, steps run the whole game step, runtime errors stay
// in the process (ErrorCapture) and the library's assertion reports are on.
//
//     PhysicsGame game;
//     game.Load(GameDataBuilder().Header({}).Sprites({"s"})
//                   .Objects({ObjectDef{.name = "oBall", .sprite = 0, .physics = 1, .shape = 0,
//                                       .density = 1, .shapePoints = {{0, 0, 0}, {8, 0, 0}}}}).Build());
//     game.MakeWorld();
//     CInstance* ball = game.Spawn(0, 100, 50);
//     game.Steps(10);   // ball->y has grown
#pragma once

#include <box2d/box2d.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Files/Physics/PhysicsWorld_Class.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

#include "Builder/GameDataBuilder.h"

namespace tarn::test {

// Objects whose instances get automatic bodies (sprite 0 must exist): a circle of the radius round
// the origin, a box of the half sizes round the origin; density 0 makes the body static.
ObjectDef PhysicsCircle(std::string name, float radius, float density, std::vector<EventDef> events = {});
ObjectDef PhysicsBox(std::string name, float halfWidth, float halfHeight, float density,
                     std::vector<EventDef> events = {});

class PhysicsGame {
public:
    PhysicsGame();
    ~PhysicsGame();
    PhysicsGame(const PhysicsGame&) = delete;
    PhysicsGame& operator=(const PhysicsGame&) = delete;

    int Code(std::string name, CompiledCode code) { return game_.Code(std::move(name), std::move(code)); }
    int Logger(std::string name, CompiledCode then = nullptr) { return game_.Logger(std::move(name), std::move(then)); }
    bool Load(std::vector<uint8_t> data);

    // The room's world, made with the scale at the room speed given (the world's update speed).
    CPhysicsWorld& MakeWorld(float scale = 0.1f, int roomSpeed = 60);
    CPhysicsWorld& World() { return *Room().physicsWorld; }
    // An instance of the object at (x, y), with its automatic body when the object has one.
    CInstance* Spawn(int objectIndex, float x, float y);
    // Whole game steps.
    void Steps(int count);

    // A builtin variable of the instance; NaN when it has no value.
    double Get(CInstance* instance, const char* name, int index = kNoIndex) const;
    bool Set(CInstance* instance, const char* name, double value);
    // A builtin with real arguments on the instance: its real result, NaN for any other kind.
    double Call(const char* name, std::initializer_list<double> arguments = {}, CInstance* self = nullptr);

    // The instance's library body, null without one.
    static b2Body* BodyOf(const CInstance* instance);

    EventGame& Events() { return game_; }
    CRoom& Room() { return game_.Room(); }
    ErrorCapture& Errors() { return errors_; }
    // The errors shown so far, fatal or not (the loaded game's output console receives them).
    int ErrorCount();
    // What the output console received (error reports included).
    std::string OutputText() { return game_.Game().console.output.Text(); }
    // What the debug console received.
    std::string DebugText() { return game_.Game().console.debug.Text(); }
    std::vector<std::string>& Log() { return game_.Log(); }

private:
    ErrorCapture errors_;
    EventGame game_;
};

} // namespace tarn::test
