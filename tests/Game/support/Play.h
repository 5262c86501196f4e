// A whole run of the real runner on the real game.win with the real game code, one frame at a time
// as WinMain runs them, for the game's tests:
//
//     Play play({.room = rm::room_level1, .saveFile = kFreshSave});
//     Inst player = play.First(obj::oPlayer);
//     play.Hold(VK_RIGHT);
//     play.Frames(30);
//     EXPECT_GT(player[x], startX);
//     EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xJump.index}));
//     EXPECT_EQ(play.Ini("Pontuacao", "TotalMoedas"), "12.000000");
//
// Each Play has its own save folder, a fake clock, the runner's own mixer on its null output device,
// a device that draws no pixels (unless .pixels asks for the offscreen OpenGL one), keys,
// mouse and gamepads (SDL virtual joysticks) injected, the os_type it is given, a log of every
// builtin call the game's code makes with its arguments and result, the output console and the
// runtime errors kept (a runtime error is shown and the game goes on). One Play at a time; a second
// one after the first has gone starts afresh.
//
// What a game test costs (release build, 15 cores under load, before the game's objects are
// written; keep these figures true as the game grows): the test program's own start about 0.15 s,
// a Play's start into room_level1 about 0.1 s, 300 frames of room_level1 about 0.1 s; with .pixels
// the start decodes and uploads every texture page, about 6 s. Under the sanitizers multiply by
// about five. Keep a game test to a few hundred frames, and to pixels only where it compares them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Game/Face/Face.h"

namespace tarn::test {

// A size in pixels.
struct PixelSize {
    int width = 0, height = 0;
};

struct PlayOptions {
    // The room the game starts in; none: the first room, as a player starts. Another room starts
    // with the room music's flags that the start-up object sets (comeca and auxiliarMusica 1, before
    // setUp): the first room there with music plays as the first one after the start does; and with
    // the options menu and the help screen closed (options and comoJogar 0), as the second intro
    // screen leaves them.
    std::optional<game::RoomId> room = {};
    // "SaveGame.sav" as it stands in the save folder before the run; none: no file.
    std::optional<std::string> saveFile = {};
    // What os_type answers (os_windows in the game itself).
    int osType = 0;
    // A real OpenGL device (offscreen), for tests that look at frames (Screenshot).
    bool pixels = false;
    // The window's client size as the first room starts (none: the size the game opens with); 0 x 0
    // is a minimised window. See WindowSize.
    std::optional<PixelSize> window = {};
    // The size the primary display reports (none: the machine's own), from before the game starts.
    std::optional<PixelSize> display = {};
    // Runs right before the first room starts, with the global object as self: the globals that
    // earlier rooms would have set. A run that starts in another room than the first already has
    // the one global that every start of the game sets before any other room: limpaTextura 0 (the
    // first room's creation code; every other room's tests it).
    std::function<void()> setUp = {};
    // More of the command line ("-noaudio", ...).
    std::vector<std::string> arguments = {};
    // The call log (Calls, Draws); off for a benchmark of the calls themselves.
    bool logCalls = true;
    // Another data file than the game's (a test's own small game, whose compiled code a
    // CompiledCodeTable gives; the names stay the game's).
    std::string gameFile = {};
    // Compiled functions of the game whose runs are recorded (Runs), by name
    // ("tsl_Object_oTempo_Other_4"); each still runs. Not with gameFile.
    std::vector<std::string> watch = {};
    // Runs as a watched function starts, inside its event (before its code): what a test wants done
    // there, with the function's name and self.
    std::function<void(const std::string& name, game::Inst self)> onWatchedRun = {};
};

// A run of a watched compiled function: its name, the frame (as a call's) and self's id.
struct CodeRunRecord {
    std::string name;
    int frame = 0;
    int self = 0;
};

// A builtin call of the game's code, as it was made: in which frame (0 while the game starts, n
// during the n-th frame the test ran and between it and the next), and the object of the instance
// whose code made it (-1 for the global object and a room's temporary instance).
struct BuiltinCallRecord {
    std::string name;
    std::vector<game::Value> args;
    game::Value result;
    int frame = 0;
    int object = -1;
};

// A draw builtin's call (draw_text, draw_sprite, draw_rectangle ...) with the draw state in force:
// the colour (0xBBGGRR), the alpha, the font and the text alignment.
struct DrawRecord {
    BuiltinCallRecord call;
    uint32_t colour = 0;
    float alpha = 1; // as the runner keeps it
    int font = -1;
    int halign = 0, valign = 0;
};

class Play {
public:
    explicit Play(PlayOptions options = {});
    ~Play();
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    // Runs n frames (fewer when the game ends); the count of frames run so far.
    void Frames(int n = 1);
    int FrameCount() const;
    // The frames presented to the window so far (a frame that ends in a room change is not); counted
    // by the device that draws no pixels, so 0 with .pixels.
    int Presents() const;
    // False once the game has ended. The run then shuts down as the program does after its last
    // frame (the highscore table and the files written); its logs and files can still be read, its
    // instances no longer.
    bool Running() const;
    // Goes to the room now, as a room change at the end of a frame does.
    void Goto(game::RoomId room);
    int Room() const;

    // Keys by virtual-key code (VK_RIGHT, 'A'): held from the next frame until released. A tap is
    // held for the next frame only.
    void Hold(int key);
    void Release(int key);
    void Tap(int key);
    // The window's client size from now on, as the user or the window system gives it: the runner
    // hears of it at once (its device follows some frames later, as after any resize); 0 x 0
    // minimises the window (its client area is then empty) and a size restores it.
    void WindowSize(int width, int height);
    // The size the primary display reports from now on (0 x 0: the machine's own).
    void DisplaySize(int width, int height);
    // The runner keeps the application surface's aspect in the window from now on (bars beside or
    // above and below it where the shapes differ), as the game's keep-aspect option does.
    void KeepAspect(bool on);

    // The mouse in window pixels; buttons 1 left, 2 middle, 3 right. The game's window_mouse_set
    // (while the window has the focus) moves it too, from the next frame on. mouse_x and mouse_y go
    // through the views of the last frame drawn (before the first, through the whole room scaled to
    // the window): run a frame after moving the view by hand before a step reads the pointer.
    void MouseTo(int x, int y);
    void MouseButton(int button, bool down);
    // Gamepads: a virtual game controller plugged in (its handle), its buttons and axes in SDL's
    // game-controller numbering (axes -32768 to 32767; a trigger rests at -32768, and 0 is half
    // pulled), and its removal.
    int ConnectPad();
    void PadButton(int pad, int button, bool down);
    void PadAxis(int pad, int axis, int value);
    void DisconnectPad(int pad);

    // The live instances of an object (and its descendants), in the runner's order; the first. A
    // handle lasts as long as its instance: a room change frees every instance of the room left,
    // the persistent ones too (they go on in the new room as copies with the same ids).
    std::vector<game::Inst> All(game::ObjectId object) const;
    game::Inst First(game::ObjectId object) const;
    int Count(game::ObjectId object) const;
    // The deactivated instances of the current room (in the order of deactivation), and whether an
    // instance is active (live and not deactivated).
    std::vector<game::Inst> Deactivated() const;
    bool IsActive(game::Inst instance) const;
    // A new instance, made as instance_create makes it (its Create event runs now).
    game::Inst Create(game::ObjectId object, double x, double y);
    // Runs code as game code with self (none: the global object) as the current instance.
    void As(game::Inst self, const std::function<void()>& code);

    // The music: a sound played in a loop as the game plays its tunes, and paused.
    void StartMusic(game::SoundId sound);
    void PauseMusic();

    // Every builtin call of the game's code since the start, or of one builtin; the sounds that
    // audio_play_sound started, by index.
    const std::vector<BuiltinCallRecord>& Calls() const;
    std::vector<BuiltinCallRecord> CallsOf(const std::string& name) const;
    std::vector<int> SoundsPlayed() const;
    void ForgetCalls();
    // The draw builtins called (every "draw_" call but the draw_set_ and draw_get_ ones), with their
    // state; of one builtin.
    const std::vector<DrawRecord>& Draws() const;
    std::vector<DrawRecord> DrawsOf(const std::string& name) const;
    // The runs of the watched compiled functions, in order (PlayOptions::watch).
    const std::vector<CodeRunRecord>& Runs() const;

    // The virtual keys in use now, in the order of their places: handle, rectangle (GUI pixels)
    // and key code.
    struct VirtualKeyRecord {
        int handle = 0;
        int x = 0, y = 0, width = 0, height = 0;
        int key = 0;
        bool operator==(const VirtualKeyRecord&) const = default;
    };
    std::vector<VirtualKeyRecord> VirtualKeys() const;

    // The particles of the runtime's built-in effects (effect_create_above and _below) alive now.
    int EffectParticles() const;

    // "SaveGame.sav" as written (empty without one), and one key of it as text ("" when absent).
    std::string SaveText() const;
    std::string Ini(const std::string& section, const std::string& key) const;
    // A file of the save folder.
    std::string SaveFolder() const;

    // The output console's text, the error console's, and the runtime errors shown (their reports),
    // in order.
    std::string Output() const;
    std::string ErrorConsole() const;
    const std::vector<std::string>& Errors() const;

    // The generator seeded now, and every randomize of the game's code from now on seeding it with
    // the next of seed + 1, seed + 2, ... in place of the clock's reading (which depends on how often
    // the run's threads read the clock): a run whose pictures must come out the same every time.
    void SeedRandom(uint32_t seed);

    // The picture of the next frame, rows top first, 0xAARRGGBB (needs .pixels).
    std::vector<uint32_t> Screenshot(int& width, int& height);

    // What a run holds (Play.cpp).
    struct Run;

private:
    std::unique_ptr<Run> run_;
};

inline void PrintTo(const Play::VirtualKeyRecord& k, std::ostream* out) {
    *out << "key " << k.handle << " (" << k.x << ", " << k.y << ", " << k.width << " x " << k.height << ") code "
         << k.key;
}

} // namespace tarn::test

namespace game {
// gtest printers: a failing comparison prints values, not bytes.
void PrintTo(const Value& value, std::ostream* out);
void PrintTo(const Inst& instance, std::ostream* out);
void PrintTo(Real real, std::ostream* out);
template <VarKind K>
void PrintTo(const SlotRef<K>& ref, std::ostream* out) {
    PrintTo(ref.Get(), out);
}
inline void PrintTo(const BuiltinRef& ref, std::ostream* out) {
    PrintTo(ref.Get(), out);
}
inline void PrintTo(const ElementRef& ref, std::ostream* out) {
    PrintTo(ref.Get(), out);
}
inline void PrintTo(const TargetRef& ref, std::ostream* out) {
    PrintTo(ref.Get(), out);
}
} // namespace game
