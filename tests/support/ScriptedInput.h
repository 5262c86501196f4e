// Input as a player gives it, tied to frame numbers: SDL events (keys with their scancode and
// repeat flag, text, motion, buttons, the wheel, focus, closing the window) that a test pushes
// with SDL_PushEvent when the frame comes, for the runner's message queue to turn into window
// messages on its next pump. A key also moves SDL's own keyboard state, as a real key does (the
// state GetAsyncKeyState reads); the destructor lets every such key go again. Events are
// addressed to no window in particular, which the message queue gives to the main window.
//
//     ScriptedInput input;
//     input.Key(1, SDL_SCANCODE_A, true).Key(3, SDL_SCANCODE_A, false).Click(2, 1, 10, 20);
//     input.Push(frame);   // before the frame's messages are pumped
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace tarn::test {

class ScriptedInput {
public:
    ScriptedInput() = default;
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    ScriptedInput& Key(int frame, SDL_Scancode scancode, bool down, bool repeat = false);
    // Down and up in the same frame.
    ScriptedInput& Tap(int frame, SDL_Scancode scancode);
    // What the keyboard typed, as SDL's text input reports it (UTF-8, one event per call).
    ScriptedInput& Text(int frame, const std::string& text);
    ScriptedInput& Motion(int frame, int x, int y);
    // Button 1 left, 2 middle, 3 right, as SDL numbers them.
    ScriptedInput& Button(int frame, int button, bool down, int x, int y);
    ScriptedInput& Click(int frame, int button, int x, int y);
    // Notches away from the user (positive) or towards the user.
    ScriptedInput& Wheel(int frame, int notches);
    ScriptedInput& Focus(int frame, bool gained);
    // The player closes the window.
    ScriptedInput& Quit(int frame);

    // Pushes the frame's events in the order they were given; returns how many.
    int Push(int frame);
    // The last frame that has an event (-1 without any).
    int LastFrame() const;

private:
    struct Scheduled {
        int frame;
        SDL_Event event;
    };
    ScriptedInput& Add(int frame, const SDL_Event& event);

    std::vector<Scheduled> events_;
    std::vector<SDL_Scancode> keysDown_;
};

// Sets a key in SDL's keyboard state as a real key event would (GetAsyncKeyState reads it).
void SetSystemKeyState(SDL_Scancode scancode, bool down);

} // namespace tarn::test
