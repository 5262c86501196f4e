// What the frame loop and the start and end of a game call in the subsystems that build on them: the
// rooms (room start, end and switch), the game step, the saved games, the gamepads, the sound and the
// preparation steps of the scripts, time lines, objects and sounds. Every hook may stay empty, which
// skips its step; start-up installs the rooms' hooks (Run_InstallRoomServices, Run_Room.h).
#pragma once

#include <cstdint>

struct RunServices {
    // The current room's speed field, null while no room runs; the frame loop writes 1 over a speed
    // of 0 or less.
    int32_t* (*roomSpeed)() = nullptr;
    void (*startGame)() = nullptr;              // the game start and every restart
    // The room a new game starts in: null for the first of the room order (a test that plays one
    // room of a whole game starts there, and sets up what earlier rooms would have).
    int32_t (*firstRoom)() = nullptr;
    void (*switchRoom)(int32_t room) = nullptr; // the room end, then the start of room n
    void (*roomEnd)(bool gameEnding) = nullptr;
    void (*freeKeptRooms)() = nullptr;      // every kept room deleted, no current room
    void (*doStep)() = nullptr;             // one game step
    void (*loadGameQueued)() = nullptr;     // the saved game that the last load request named
    void (*gamepadsDiscovered)() = nullptr; // a "gamepad discovered" event for every connected pad
    void (*soundTick)() = nullptr;
    // The cameras' part of a room start (their script instance, the window fitted to the room) and
    // of a room end.
    void (*cameraRoomStart)() = nullptr;
    void (*cameraRoomEnd)() = nullptr;

    // Preparation steps of the game's resources: false reports the step's failure.
    bool (*prepareScripts)() = nullptr;
    bool (*prepareTimeLines)() = nullptr;
    bool (*prepareObjects)() = nullptr;
    bool (*prepareSounds)() = nullptr;      // the sound hardware, then the legacy sounds
    void (*prepareAudioSounds)() = nullptr; // the new audio system's sounds
};
RunServices& Run_Services();
