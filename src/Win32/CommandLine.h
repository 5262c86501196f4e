// The runner's command line: the tokeniser for command-line texts, and the options it reads. The
// process receives its arguments as a vector already; a text (a game's launch string) is split by
// the tokeniser first. Options are compared case-sensitively as whole arguments; an option that
// takes arguments reads them as the next ones (empty at the end of the line). Arguments that match
// nothing (the program path among them) are only kept in the argument list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the command line keeps for the run that no other part of the runner holds yet.
struct CommandLineOptions {
    std::vector<std::string> arguments; // every argument in order (parameter_count, parameter_string)
    std::string returnGame;             // "-exit": the game to run when this one ends
    std::string folder;                 // "-dir": stored; nothing reads it
    bool dllCallsOff = false;           // "-ext": external DLL functions return at once
    bool noAudio = false;               // "-noaudio"
    bool record = false;   // "-record"
    bool playback = false; // "-playback": wins over recording
    std::string inputFile; // the one input file of both: the later option's name
    bool networkDebug = false;     // "-networkdebug"
    int debuggerPort = -1;         // "-debugger": the debugger link's port on 127.0.0.1; -1 none
    bool compressTextures = false; // "-compresstextures"
    std::string profileDumpFile;   // "-profiledump" file and the seconds between dumps
    int profileDumpSeconds = 0;
    std::string launchArguments; // a "zurozaze:" argument without its prefix and trailing '/'
    bool headless = false;       // "-headless": every headless behaviour
    bool returnGameRun = false;  // this run was started by a game switch that names a return game
};
CommandLineOptions& CommandLine();

// Reads one token from `position`: separators (every byte that is below '!' as a signed 8-bit
// number: blanks, control characters and every byte of a non-ASCII character) are skipped, then
// bytes are copied up to a separator outside double quotes; a double quote toggles quoting and is
// not copied. False, with the token empty, when the text ends before a token begins.
bool CommandLine_NextToken(std::string_view text, size_t& position, std::string& token);
// Every token of a command-line text.
std::vector<std::string> CommandLine_Split(std::string_view text);

// Resets the per-game switches (debug, DLL calls, record and playback, code running, audio,
// "-inawindow", the debug flags), keeps the argument list and reads every option. Everything else
// keeps its value from the previous game, so "-headless" or "-trace" stay in force after a switch.
void ParseCommandLine(const std::vector<std::string>& arguments);
