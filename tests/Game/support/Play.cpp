#include "Game/support/Play.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Files/Base/Random.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_With.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Particle/Particle_Effects.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_Various.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Shim/Win32/Win32Display.h"
#include "Shim/Win32/Win32Keys.h"
#include "Shim/Win32/Win32Window.h"
#include "Win32/PumpMessages.h"
#include "Win32/SavePrePend.h"
#include "Platform/MemoryManager.h"
#include "Win32/WinMain.h"
#include "Game/support/CodeWatch.h"
#include "Game/support/LevelRoom.h"
#include "support/BuiltinCall.h"
#include "support/InProcessRunner.h"
#include "support/NoPixelDevice.h"
#include "support/ProcessEnvironment.h"
#include "support/RunnerDevice.h"
#include "support/ScriptedInput.h"
#include "support/TempFolder.h"

namespace tarn::test {
namespace {
// The game's name, which names its folder in the save area (content/manifests/game.txt).
constexpr const char* kGameFolder = "Pulo";
constexpr const char* kSaveFile = "SaveGame.sav";
} // namespace

namespace {
// A virtual gamepad closed and removed from the system, so that it holds no slot any more.
void Unplug(SDL_Joystick*& joystick) {
    if (!joystick) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}
} // namespace

struct Play::Run {
    explicit Run(PlayOptions given);
    ~Run();

    void Record(const char* name, int argc, ScriptValue** args, const ScriptValue& result);
    // The program's end after its last frame (the engine shut down: the highscore table saved).
    void End();

    PlayOptions options;
    InProcessRunner runner;
    TempFolder data;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", data.Path().c_str()};
    // No SDL audio driver: the mixer plays into its own null device, at the same pace.
    ScopedEnvironment audioDriver{"SDL_AUDIODRIVER", "none"};
    std::optional<NoPixelDevices> noPixels;
    std::optional<CodeWatch> watch;
    std::vector<CodeRunRecord> runs;
    ScriptedInput input;
    std::unique_ptr<WinMainRun> main;
    std::vector<BuiltinCallRecord> calls;
    std::vector<DrawRecord> draws;
    std::vector<std::string> errors;
    std::vector<SDL_Joystick*> pads;
    // Without the call log the observer is shown only the builtins it acts on itself.
    std::array<bool, static_cast<size_t>(game::face::BuiltinIndex::kCount)> observedCalls{};
    int frames = 0;
    int frameOfCalls = 0; // the frame that calls are made in now
    bool running = false;
    bool ended = false;
    int mouseX = 0, mouseY = 0;
    bool capture = false;
    std::vector<uint32_t> captured;
    int capturedWidth = 0, capturedHeight = 0;
    void (*drawRoom)() = nullptr;
    std::optional<uint32_t> randomizeSeed; // the last seed that randomize was given (SeedRandom)
};

namespace {
Play::Run* g_run = nullptr;

// The runner's error hooks, but no dialog and no end of the run: the test reads the report.
bool KeepReport(const char* report, bool) {
    if (g_run) g_run->errors.emplace_back(report ? report : "");
    return false;
}
void GoOnAfterError() {
    Error_State().suppressed = false;
}

// window_mouse_set while the window has the focus: the pointer stands there from the next frame
// on, as the system's pointer moves (the test's display moves no pointer itself). The name is
// compared last: with the call log every call of the game passes here (and the face gives
// window_mouse_set exactly its two arguments).
void FollowPointerMove(const char* name, int argc, ScriptValue** args) {
    if (argc != 2 || !GR_Window_State().focus || std::strcmp(name, "window_mouse_set") != 0) return;
    const game::Value x(*args[0]), y(*args[1]);
    g_run->mouseX = game::Trunc(x), g_run->mouseY = game::Trunc(y);
    g_run->input.Motion(g_run->frameOfCalls + 1, g_run->mouseX, g_run->mouseY);
}

// randomize after SeedRandom: the generator seeded with the next seed of the sequence.
void SeedRandomize(const char* name) {
    if (!g_run->randomizeSeed || std::strcmp(name, "randomize") != 0) return;
    Random_Seed(++*g_run->randomizeSeed);
}

void ObserveCall(const char* name, int argc, ScriptValue** args, const ScriptValue& result) {
    if (!g_run) return;
    FollowPointerMove(name, argc, args);
    SeedRandomize(name);
    if (g_run->options.logCalls) g_run->Record(name, argc, args, result);
}

// Errors raised from here on are shown and the game goes on (the command line's reading sets
// this from "-exit", so it is set again here, before the first room's code runs).
void KeepErrors() {
    Error_State().returnToCallerGame = true;
}

// The main window as the window system sizes it: a size, or 0 x 0 for minimised (which SDL's
// offscreen driver cannot do itself, so the window system's report of it is posted).
void SizeWindow(PixelSize size) {
    const HWND window = GR_Window_State().window;
    SDL_Window* sdl = Win32_GetSDLWindow(window);
    if (!sdl) throw std::logic_error("the game has no window to size");
    SDL_Event report{};
    report.type = SDL_WINDOWEVENT;
    report.window.windowID = SDL_GetWindowID(sdl);
    report.window.event = size.width > 0 && size.height > 0 ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&report);
    if (size.width > 0 && size.height > 0) SDL_SetWindowSize(sdl, size.width, size.height);
    PumpMessages();
}

int32_t FirstRoom() {
    KeepErrors();
    if (!g_run) return Room_First();
    if (g_run->options.window) SizeWindow(*g_run->options.window);
    const game::face::CodeScope scope("Play setUp", Instance_AsSelf(Variable_GlobalObject()),
                                      Instance_AsSelf(Variable_GlobalObject()));
    if (g_run->options.room && g_run->options.room->index != Room_First()) game::global[game::limpaTextura] = 0;
    if (g_run->options.setUp) g_run->options.setUp();
    return g_run->options.room ? g_run->options.room->index : Room_First();
}

void DrawRoomAndCapture() {
    g_run->drawRoom();
    if (!g_run->capture) return;
    g_run->capture = false;
    const D3DDeviceState& d = GR_D3D_State();
    g_run->capturedWidth = d.deviceWidth;
    g_run->capturedHeight = d.deviceHeight;
    g_run->captured = ReadScreen(0, 0, d.deviceWidth, d.deviceHeight);
}

std::vector<std::string> Arguments(const PlayOptions& options) {
    const std::string game = options.gameFile.empty() ? TARN_GAME_WIN : options.gameFile;
    std::vector<std::string> arguments = {"tarn", "-game", game, "-inawindow"};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    return arguments;
}

SDL_Scancode ScancodeOf(int key) {
    const Win32KeyScancodes& codes = Win32_ScancodesOfKey(key);
    if (codes.count == 0) throw std::invalid_argument("no key has the code " + std::to_string(key));
    return static_cast<SDL_Scancode>(codes.scancodes[0]);
}

// setUp, after what the intro screens set on every start of the game before any later room: the
// room music's two flags (comeca and auxiliarMusica 1), and the options menu and the help screen
// closed (options and comoJogar 0), for a run that starts past the first room.
std::function<void()> AfterTheStartUp(std::function<void()> setUp) {
    return [setUp = std::move(setUp)] {
        if (g_run->options.room->index != Room_First()) {
            game::global[game::comeca] = 1;
            game::global[game::auxiliarMusica] = 1;
            game::global[game::options] = 0;
            game::global[game::comoJogar] = 0;
        }
        if (setUp) setUp();
    };
}
} // namespace

Play::Run::Run(PlayOptions given) : options(std::move(given)) {
    if (g_run) throw std::logic_error("one Play at a time");
    if (!options.watch.empty()) // first: it may refuse the names
        watch.emplace(options.watch, [this](const char* name, CInstance* self) {
            const CInstance* instance = self ? Instance_OfSelf(self) : nullptr;
            runs.push_back({name, frameOfCalls, instance ? instance->id : kTargetNoone});
            if (options.onWatchedRun) options.onWatchedRun(name, game::Inst(self));
        });
    g_run = this;
    Win32_SetSavePrePend("");
    ForgetMadeRooms();
    if (options.saveFile) data.Write(std::string(kGameFolder) + "/" + kSaveFile, *options.saveFile);
    OS_SetType(options.osType);
    if (options.display) Win32_SetPrimaryDisplaySize(options.display->width, options.display->height);
    if (!options.pixels) noPixels.emplace();
    main = std::make_unique<WinMainRun>(Arguments(options));
    RuntimeErrorHooks hooks = Error_Hooks();
    hooks.showDialog = KeepReport;
    hooks.endRun = GoOnAfterError;
    hooks.endGame = GoOnAfterError;
    Error_SetHooks(hooks);
    Run_Services().firstRoom = FirstRoom;
    if (options.room) options.setUp = AfterTheStartUp(std::move(options.setUp));
    if (!options.logCalls) {
        for (const game::face::BuiltinIndex acted : {game::face::BuiltinIndex::window_mouse_set,
                                                     game::face::BuiltinIndex::randomize})
            observedCalls[static_cast<size_t>(acted)] = true;
        game::face::Observer().shown = observedCalls.data();
    }
    game::face::Observer().onCall = ObserveCall;
    running = main->Begin() && Run_State().running == 1;
    // The first poll drops whatever arrived before it (a key held while the game started); it is
    // made here, so that input a test gives before the first frame reaches that frame.
    IO_PollKeyboardMouse();
    drawRoom = Step_Services().drawRoom;
    if (drawRoom) Step_Services().drawRoom = DrawRoomAndCapture;
}

void Play::Run::End() {
    if (ended || !main) return;
    main->End();
    ended = true;
}

Play::Run::~Run() {
    End();
    for (SDL_Joystick*& pad : pads) Unplug(pad); // the next run finds no pad of this one
    game::face::Observer() = {};
    Error_State() = RuntimeErrorState{};
    OS_SetType(kOsWindows);
    Win32_SetPrimaryDisplaySize(0, 0);
    Win32_SetSavePrePend("");
    g_run = nullptr;
}

namespace {
bool IsDraw(const std::string& name) {
    return name.rfind("draw_", 0) == 0 && name.rfind("draw_set_", 0) != 0 && name.rfind("draw_get_", 0) != 0;
}
} // namespace

void Play::Run::Record(const char* name, int argc, ScriptValue** args, const ScriptValue& result) {
    const CInstance* caller = game::Self() ? Instance_OfSelf(game::Self().Raw()) : nullptr;
    BuiltinCallRecord call{name, {}, game::Value(result), frameOfCalls,
                           caller && caller->object ? caller->objectIndex : -1};
    for (int i = 0; i < argc; ++i) call.args.emplace_back(*args[i]);
    if (IsDraw(call.name))
        draws.push_back({call, Draw_GetColour() & 0xFFFFFFu, Draw_GetAlpha(), Text_GetFont(), Text_GetHAlign(),
                         Text_GetVAlign()});
    calls.push_back(std::move(call));
}

Play::Play(PlayOptions options) : run_(std::make_unique<Run>(std::move(options))) {}

Play::~Play() = default;

void Play::Frames(int n) {
    for (int i = 0; i < n && run_->running; ++i) {
        // The frame's input reaches the window's queue before its step reads it.
        if (run_->input.Push(run_->frames + 1) > 0) PumpMessages();
        run_->frameOfCalls = run_->frames + 1;
        run_->running = run_->main->Frame();
        run_->frameOfCalls = ++run_->frames;
        if (!run_->running) run_->End();
    }
}

int Play::FrameCount() const {
    return run_->frames;
}

int Play::Presents() const {
    return run_->noPixels ? run_->noPixels->Presents() : 0;
}

bool Play::Running() const {
    return run_->running;
}

void Play::Goto(game::RoomId room) {
    Run_SetPendingRoom(room.index);
    Run_SwitchRoom(room.index);
    if (Run_State().pendingRoom == room.index) Run_State().pendingRoom = kPendingNone;
    GiveMadeRoomsScales();
}

int Play::Room() const {
    return Run_CurrentRoomIndex();
}

void Play::Hold(int key) {
    run_->input.Key(run_->frames + 1, ScancodeOf(key), true);
}

void Play::Release(int key) {
    run_->input.Key(run_->frames + 1, ScancodeOf(key), false);
}

void Play::Tap(int key) {
    run_->input.Key(run_->frames + 1, ScancodeOf(key), true);
    run_->input.Key(run_->frames + 2, ScancodeOf(key), false);
}

void Play::WindowSize(int width, int height) {
    SizeWindow({width, height});
}

void Play::DisplaySize(int width, int height) {
    Win32_SetPrimaryDisplaySize(width, height);
}

void Play::KeepAspect(bool on) {
    GR_D3D_State().keepAspect = on;
}

std::vector<Play::VirtualKeyRecord> Play::VirtualKeys() const {
    std::vector<VirtualKeyRecord> keys;
    for (int index = 0; index < IO_VirtualKey_Count(); ++index) {
        const VirtualKey* key = IO_VirtualKey_Get(index);
        if (!key || !(key->flags & kVirtualKeyInUse)) continue;
        keys.push_back({index + 1, key->left, key->top, key->width, key->height, key->key});
    }
    return keys;
}

void Play::MouseTo(int x, int y) {
    run_->mouseX = x, run_->mouseY = y;
    run_->input.Motion(run_->frames + 1, x, y);
}

void Play::MouseButton(int button, bool down) {
    run_->input.Button(run_->frames + 1, button, down, run_->mouseX, run_->mouseY);
}

int Play::ConnectPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) throw std::runtime_error(std::string("no virtual gamepad: ") + SDL_GetError());
    run_->pads.push_back(SDL_JoystickOpen(device));
    return static_cast<int>(run_->pads.size()) - 1;
}

void Play::PadButton(int pad, int button, bool down) {
    SDL_JoystickSetVirtualButton(run_->pads.at(pad), button, down ? 1 : 0);
}

void Play::PadAxis(int pad, int axis, int value) {
    SDL_JoystickSetVirtualAxis(run_->pads.at(pad), axis, static_cast<Sint16>(value));
}

void Play::DisconnectPad(int pad) {
    Unplug(run_->pads.at(pad));
}

std::vector<game::Inst> Play::All(game::ObjectId object) const {
    int count = 0;
    CInstance** targets = With_GatherTargets(object.index, count);
    std::vector<game::Inst> all;
    for (int i = 1; i <= count; ++i) all.emplace_back(targets[i]);
    MemFree(targets);
    return all;
}

game::Inst Play::First(game::ObjectId object) const {
    const std::vector<game::Inst> all = All(object);
    return all.empty() ? game::Inst() : all.front();
}

int Play::Count(game::ObjectId object) const {
    return static_cast<int>(All(object).size());
}

std::vector<game::Inst> Play::Deactivated() const {
    std::vector<game::Inst> deactivated;
    if (const CRoom* room = Run_CurrentRoom())
        room->deactivated.ForEach([&](CInstance* instance) { deactivated.emplace_back(instance); });
    return deactivated;
}

bool Play::IsActive(game::Inst instance) const {
    const CInstance* raw = instance ? Instance_OfSelf(instance.Raw()) : nullptr;
    return raw && raw->IsLive();
}

game::Inst Play::Create(game::ObjectId object, double x, double y) {
    game::Inst made;
    As(game::Inst(), [&] { made = game::Inst(Instance_Find(Trunc(game::fn::instance_create(x, y, object)))); });
    return made;
}

void Play::As(game::Inst self, const std::function<void()>& code) {
    CInstance* instance = self ? self.Raw() : Instance_AsSelf(Variable_GlobalObject());
    const game::face::CodeScope scope("Play", instance, instance);
    code();
}

void Play::StartMusic(game::SoundId sound) {
    CallNamed("audio_play_sound", {sound.index, 10, 1});
}

void Play::PauseMusic() {
    CallNamed("audio_pause_all", {});
}

const std::vector<BuiltinCallRecord>& Play::Calls() const {
    return run_->calls;
}

std::vector<BuiltinCallRecord> Play::CallsOf(const std::string& name) const {
    std::vector<BuiltinCallRecord> of;
    for (const BuiltinCallRecord& call : run_->calls)
        if (call.name == name) of.push_back(call);
    return of;
}

std::vector<int> Play::SoundsPlayed() const {
    std::vector<int> sounds;
    for (const BuiltinCallRecord& call : CallsOf("audio_play_sound"))
        if (!call.args.empty()) sounds.push_back(Trunc(call.args[0]));
    return sounds;
}

void Play::ForgetCalls() {
    run_->calls.clear();
    run_->draws.clear();
}

const std::vector<CodeRunRecord>& Play::Runs() const {
    return run_->runs;
}

const std::vector<DrawRecord>& Play::Draws() const {
    return run_->draws;
}

std::vector<DrawRecord> Play::DrawsOf(const std::string& name) const {
    std::vector<DrawRecord> of;
    for (const DrawRecord& draw : run_->draws)
        if (draw.call.name == name) of.push_back(draw);
    return of;
}

int Play::EffectParticles() const {
    int count = 0;
    for (const int system : {Effect_BelowSystem(), Effect_AboveSystem()})
        if (ParticleSystem_Exists(system)) count += ParticleSystem_ParticleCount(system);
    return count;
}

std::string Play::SaveFolder() const {
    return run_->data.File(kGameFolder) + "/";
}

std::string Play::SaveText() const {
    std::ifstream in(SaveFolder() + kSaveFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Play::Ini(const std::string& section, const std::string& key) const {
    std::istringstream lines(SaveText());
    std::string line, current;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find('=');
        if (current != section || equals == std::string::npos) continue;
        if (line.substr(0, equals) == key) return line.substr(equals + 1);
    }
    return "";
}

std::string Play::Output() const {
    return run_->runner.console.output.Text();
}

std::string Play::ErrorConsole() const {
    return run_->runner.console.error.Text();
}

const std::vector<std::string>& Play::Errors() const {
    return run_->errors;
}

void Play::SeedRandom(uint32_t seed) {
    Random_Seed(seed);
    run_->randomizeSeed = seed;
}

std::vector<uint32_t> Play::Screenshot(int& width, int& height) {
    if (!run_->options.pixels) throw std::logic_error("a screenshot needs PlayOptions::pixels");
    run_->capture = true;
    Frames(1);
    width = run_->capturedWidth;
    height = run_->capturedHeight;
    return run_->captured;
}

} // namespace tarn::test

namespace game {
void PrintTo(const Value& value, std::ostream* out) {
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        *out << value.raw().real;
        break;
    case VALUE_STRING:
        *out << '"' << (value.Text() ? value.Text() : "") << '"';
        break;
    case VALUE_UNDEFINED:
        *out << "undefined";
        break;
    case VALUE_UNSET:
        *out << "unset";
        break;
    default:
        *out << ValueKindName(value.raw());
    }
}
void PrintTo(const Inst& instance, std::ostream* out) {
    *out << "instance " << instance.Id();
}
void PrintTo(Real real, std::ostream* out) {
    *out << real.raw();
}
} // namespace game
