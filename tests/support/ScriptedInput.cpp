/*
 * Keeps a list of SDL events, each tagged with a frame, and pushes those of one frame on request.
 * The building methods fill in a zeroed event and pass it to Add, which returns the object for
 * chaining. Push also writes key changes into SDL's keyboard array and remembers the keys, so that
 * the destructor can release them.
 */
#include "support/ScriptedInput.h"

#include <algorithm>
#include <cstring>

namespace tarn::test {

void SetSystemKeyState(SDL_Scancode scancode, bool down) {
    // SDL writes this array itself when a real key event arrives; pushed events do not touch it.
    int count = 0;
    // SDL hands out a pointer to its own internal array, so writing through it changes what later
    // readers of the keyboard state see.
    auto* state = const_cast<Uint8*>(SDL_GetKeyboardState(&count));
    // A scancode past the end of the array is ignored.
    if (scancode < count) state[scancode] = down ? 1 : 0;
}

ScriptedInput::~ScriptedInput() {
    for (const SDL_Scancode scancode : keysDown_)
        SetSystemKeyState(scancode, false);
}

ScriptedInput& ScriptedInput::Add(int frame, const SDL_Event& event) {
    events_.push_back({frame, event});
    return *this;
}

ScriptedInput& ScriptedInput::Key(int frame, SDL_Scancode scancode, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::Tap(int frame, SDL_Scancode scancode) {
    // Push sets the key down and up again in one call, so afterwards the keyboard state reads as
    // up while both events still wait in the queue.
    return Key(frame, scancode, true).Key(frame, scancode, false);
}

ScriptedInput& ScriptedInput::Text(int frame, const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The zeroed event supplies the terminator, as the last byte is never written; longer text is
    // cut to fit.
    std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::Motion(int frame, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::Button(int frame, int button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::Click(int frame, int button, int x, int y) {
    return Button(frame, button, true, x, y).Button(frame, button, false, x, y);
}

ScriptedInput& ScriptedInput::Wheel(int frame, int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::Focus(int frame, bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::Quit(int frame) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return Add(frame, e);
}

int ScriptedInput::Push(int frame) {
    int pushed = 0;
    for (Scheduled& scheduled : events_) {
        // Pushed events stay in the list, so pushing the same frame twice sends them again.
        if (scheduled.frame != frame) continue;
        SDL_Event& e = scheduled.event;
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            const SDL_Scancode scancode = e.key.keysym.scancode;
            SetSystemKeyState(scancode, e.type == SDL_KEYDOWN);
            // Each key is remembered once, however often it is pressed or repeated.
            if (std::find(keysDown_.begin(), keysDown_.end(), scancode) == keysDown_.end())
                keysDown_.push_back(scancode);
        }
        // SDL answers 1 for a queued event, 0 for a filtered one and a negative number on failure,
        // so only queued events count.
        if (SDL_PushEvent(&e) == 1) ++pushed;
    }
    return pushed;
}

int ScriptedInput::LastFrame() const {
    // Events may be added in any frame order, so the whole list is searched: frames 3, 1, 2 give
    // 3.
    int last = -1;
    for (const Scheduled& scheduled : events_)
        last = std::max(last, scheduled.frame);
    return last;
}

} // namespace tarn::test
