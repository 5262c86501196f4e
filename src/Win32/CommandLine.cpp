/*
 * Turns the runner's command line into settings spread over several subsystems. CommandLine_Split
 * cuts raw text into tokens; ParseCommandLine resets the per-game switches, looks each token up in
 * the option table and lets the matching handler write its setting. Options act from left to
 * right, so a later one can override an earlier one. The return-game flag is copied to its readers
 * at the end of each parse.
 */
#include "Win32/CommandLine.h"

#include <charconv>
#include <cstdlib>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Settings.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Option/Option_Main.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "Platform/MemoryManagerHooks.h"

namespace {
constexpr std::string_view kLaunchPrefix = "zurozaze:";

// A port number 0 to 65535 (0: any free port); -1 for anything else, which leaves the link closed.
int ParsePort(const std::string& text) {
    int port = -1;
    // The end pointer has to reach the end of the text, so "6502" gives 6502 but "80x" gives -1.
    // Empty text and numbers too large for an int come back as errors.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535) return -1;
    return port;
}

// Spaces and control characters separate tokens. Read as signed, bytes from 0x80 up are negative
// and separate them too, unless they stand between quotation marks.
bool IsSeparator(char c) {
    return static_cast<signed char>(c) < '!';
}

RunnerSettings& Settings() {
    return Runner_Game().settings;
}

// Each subsystem reads a headless flag of its own, so they have to be set together.
// ResetPerGameSwitches does not touch them: once on, headless mode outlasts later parses.
void SetHeadless() {
    CommandLine().headless = true;
    Settings().headless = true;
    Console_Settings().quiet = true;
    Error_State().headless = true;
    MemoryManager_SetHeadless(true);
}

using Handler = void (*)(const std::string* arguments);
// ParseCommandLine hands the handler argumentCount strings, which are empty where the command line
// ran out.
struct Option {
    const char* name;
    int argumentCount;
    Handler handle;
};

// In the order the options are compared.
const Option kOptions[] = {
    {"-debug", 0,
     [](const std::string*) {
         // Depends on the order of options: once "-game" has named a file, a later "-debug" does
         // nothing. The name is not reset between parses, so one from an earlier parse counts as
         // well.
         if (Settings().gameFileName.empty()) Option_SetDebug(true);
     }},
    {"-trace", 0, [](const std::string*) { Option_Runner().trace = true; }},
    {"-vmtrace", 0, [](const std::string*) { Code_Settings().vmTrace = true; }},
    {"-ext", 0, [](const std::string*) { CommandLine().dllCallsOff = true; }},
    {"-noerrors", 0, [](const std::string*) { Option_Game().displayErrors = false; }},
    {"-oldexec", 0, [](const std::string*) { Code_Settings().execution = false; }},
    {"-noaudio", 0, [](const std::string*) { CommandLine().noAudio = true; }},
    {"-inawindow", 0, [](const std::string*) { Settings().inAWindow = true; }},
    {"-game", 1, [](const std::string* a) { Settings().gameFileName = a[0]; }},
    {"-exit", 1, [](const std::string* a) { CommandLine().returnGame = a[0]; }},
    {"-dir", 1, [](const std::string* a) { CommandLine().folder = a[0]; }},
    {"-record", 1,
     [](const std::string* a) {
         CommandLine().record = true;
         // Shared with "-playback": if both are given, both flags are set and the later option's
         // file name stands.
         CommandLine().inputFile = a[0];
     }},
    {"-steam", 0, [](const std::string*) { Settings().steam = true; }},
    {"-software", 0, [](const std::string*) { GR_Settings().software = true; }},
    {"-intel", 0, [](const std::string*) { GR_Settings().intel = true; }},
    {"-audiodebug", 0, [](const std::string*) { DebugOverlay_Flags() |= kDebugOverlayAudio; }},
    {"-networkdebug", 0, [](const std::string*) { CommandLine().networkDebug = true; }},
    {"-debugger", 1, [](const std::string* a) { CommandLine().debuggerPort = ParsePort(a[0]); }},
    {"-vanillaGFX", 0, [](const std::string*) { GR_Settings().vanillaGFX = true; }},
    {"-playback", 1,
     [](const std::string* a) {
         CommandLine().playback = true;
         CommandLine().inputFile = a[0];
     }},
    {"-output", 1,
     [](const std::string* a) {
         Console_Settings().outputFileOn = true;
         Console_Settings().outputFile = a[0];
     }},
    {"-debugoutput", 1,
     [](const std::string* a) {
         Console_EnableDebugOutput();
         Console_Settings().debugOutputFileOn = true;
         Console_Settings().debugOutputFile = a[0];
     }},
    {"-headless", 0, [](const std::string*) { SetHeadless(); }},
    {"-profiledump", 2,
     [](const std::string* a) {
         CommandLine().profileDumpFile = a[0];
         // atoi gives 0 for text that does not start with a number, and so for a missing second
         // argument.
         CommandLine().profileDumpSeconds = std::atoi(a[1].c_str());
     }},
    {"-sleepmargin", 1,
     [](const std::string* a) {
         Option_SetSleepMargin(std::atoi(a[0].c_str()));
         Option_Runner().sleepMarginGiven = true;
     }},
    {"-multivb", 0, [](const std::string*) { GR_Settings().multiVB = true; }},
    {"-novb", 0, [](const std::string*) { GR_Settings().noVB = true; }},
    {"-compresstextures", 0, [](const std::string*) { CommandLine().compressTextures = true; }},
    {"-manualvsync", 0, [](const std::string*) { GR_Settings().manualVSync = true; }},
    {"-nodirectinput", 0, [](const std::string*) { GR_Settings().noDirectInput = true; }},
};

// The whole token has to match, case included: "-vanillagfx" is not found.
const Option* FindOption(const std::string& token) {
    for (const Option& option : kOptions)
        if (token == option.name) return &option;
    return nullptr;
}

// "zurozaze://x/" gives x; without the slashes the prefix is "zurozaze:".
std::string LaunchArguments(std::string_view token) {
    // The token has to start with the prefix, as the caller has checked; remove_prefix is
    // undefined on a shorter view. Only one closing slash goes: "zurozaze:a//" gives "a/".
    token.remove_prefix(kLaunchPrefix.size());
    if (token.substr(0, 2) == "//") token.remove_prefix(2);
    if (!token.empty() && token.back() == '/') token.remove_suffix(1);
    return std::string(token);
}

// Keeps switches of an earlier parse from leaking into the next game. What is not listed, such as
// the graphics options, the VM trace and the file names, carries over.
void ResetPerGameSwitches() {
    CommandLineOptions& options = CommandLine();
    Option_Runner().debug = false;
    Option_Runner().debugFlags = 0;
    options.dllCallsOff = false;
    options.record = false;
    options.playback = false;
    Code_Settings().execution = true;
    options.noAudio = false;
    Settings().inAWindow = false;
}

// The return-game flag, where the loader, the window and the error report read it.
void HandOverReturnGame() {
    // These are copies, so returnGameRun has to be set before the parse; a later change reaches
    // the readers only with the next one.
    const bool returnGame = CommandLine().returnGameRun;
    Settings().returnGame = returnGame;
    GR_Settings().returnOnExit = returnGame;
    Error_State().returnToCallerGame = returnGame;
}
} // namespace

CommandLineOptions& CommandLine() {
    static CommandLineOptions options;
    return options;
}

// Leaves the position just after the token, so repeated calls walk through the text. False means
// that only separators were left; an empty token with true comes from a pair of quotation marks
// with nothing between them.
bool CommandLine_NextToken(std::string_view text, size_t& position, std::string& token) {
    token.clear();
    while (position < text.size() && IsSeparator(text[position]))
        ++position;
    if (position >= text.size()) return false;
    bool quoted = false;
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (c == '"') {
            // Quotation marks are dropped and only switch the mode, also in the middle of a token:
            // a"b c"d gives the single token ab cd. An unended one runs to the end of the text.
            quoted = !quoted;
        } else if (!quoted && IsSeparator(c)) {
            break;
        } else {
            token += c;
        }
    }
    return true;
}

std::vector<std::string> CommandLine_Split(std::string_view text) {
    std::vector<std::string> tokens;
    size_t position = 0;
    std::string token;
    while (CommandLine_NextToken(text, position, token))
        tokens.push_back(token);
    return tokens;
}

void ParseCommandLine(const std::vector<std::string>& arguments) {
    // Has to come before the loop, or it would undo what the handlers set.
    ResetPerGameSwitches();
    Physics_InstallAssertHandler();
    // Keeps the full list, including tokens that the loop below passes over because they match
    // nothing.
    CommandLine().arguments = arguments;
    static const std::string kEmpty;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& token = arguments[i];
        if (const Option* option = FindOption(token)) {
            // Has room for the largest argumentCount in the table, 2; an option with more needs a
            // larger array.
            std::string values[2];
            for (int k = 0; k < option->argumentCount; ++k)
                values[k] = i + 1 < arguments.size() ? arguments[++i] : kEmpty;
            option->handle(values);
        } else if (std::string_view(token).substr(0, kLaunchPrefix.size()) == kLaunchPrefix) {
            CommandLine().launchArguments = LaunchArguments(token);
        }
    }
    HandOverReturnGame();
}
