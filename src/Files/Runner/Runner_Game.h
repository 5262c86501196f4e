// The run-wide values of the loaded game: the data file and where it came from, what the two chunk
// walks read from it, and the seams through which the loader reaches the subsystems that own the
// other chunks and the platform services (filled in by start-up; each may be left empty).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Link.h"
#include "Platform/MemoryManager.h"

// What the command line gives the loader.
struct RunnerSettings {
    std::string gameFileName;   // "-game": the data file to load when the executable carries none
    std::string executablePath; // the program's own path; "data.win" is looked for beside it
    bool inAWindow = false;     // "-inawindow": bit 0x1 of the general-information flags is cleared
    bool headless = false;      // "-headless": no open-file dialog
    bool returnGame = false;    // started by a game switch that names a return game
    bool steam = false;         // "-steam": the DLL lock is set before the data is read
};

// A chunk handler of another subsystem: called by the full walk with the chunk's data. It reads
// through the chunk's checked view; a DataFileError it throws refuses the file.
using ChunkHandler = void (*)(const GameChunk& chunk);

struct RunnerServices {
    void (*initTslFunctions)() = nullptr;                // registers every builtin-function group
    void (*showMessage)(const char* text) = nullptr;     // a message box; else the error console
    void (*exitProcess)(int code) = nullptr;             // else std::exit
    void (*endGame)() = nullptr;                         // a failed load with a return game ends the game
    bool (*chooseGameFile)(std::string& name) = nullptr; // the open-file dialog
    void (*loadOptionsIni)(const char* path) = nullptr;  // loads "options.ini" and reads its sections
    // Makes the texture of one page from its image data (`bound` bytes are the image's own) and
    // returns its texture id; -1 when it cannot.
    int (*createTexture)(uint8_t* image, uint32_t bound, int flags) = nullptr;
    void (*setTextureMips)(int textureId, uint32_t value) = nullptr; // layer mode: has mip levels
    // Starts decoding a page's image on a worker thread, for the createTexture that follows; and
    // waits for and frees whatever createTexture did not take.
    void (*decodePageAhead)(const uint8_t* image, uint32_t bound) = nullptr;
    void (*dropPagesAhead)() = nullptr;
    void (*setGameSpeed)(double fps) = nullptr;                      // the game clock's rate
    void (*scriptObjectsInit)() = nullptr;                           // general-information flag 0x8000
    void (*scriptObjectsCreateResources)() = nullptr;                // after the full walk, same flag

    // Resets of other managers at the start of the full walk (run in this order with the asset
    // tables' own resets between them).
    void (*resetLegacySounds)() = nullptr;
    void (*resetOptions)() = nullptr;
    void (*resetCameras)() = nullptr;        // every camera freed, the default one made
    void (*resetLayerResources)() = nullptr; // layer mode

    // Chunks whose managers belong to other subsystems. A chunk without a handler is skipped.
    ChunkHandler options = nullptr;        // "OPTN"
    ChunkHandler sounds = nullptr;         // "SOND" (the audio module picks new or legacy)
    ChunkHandler audioGroups = nullptr;    // "AGRP"
    ChunkHandler audioData = nullptr;      // "AUDO"
    ChunkHandler shaders = nullptr;        // "SHDR"
    ChunkHandler embeddedImages = nullptr; // "EMBI"
};

// The general-information chunk, field by field (initial values before any chunk is read).
struct GameHeader {
    uint32_t chunk = 0; // FORM offset of the chunk's data
    bool debugOff = false;
    int formatVersion = 0;
    std::string configName;
    std::string gameName;
    std::string displayName = "Made with Corvant";
    int32_t gameId = 0;
    uint64_t guid[2] = {};
    int32_t majorVersion = 0;
    int32_t windowWidth = 800;
    int32_t windowHeight = 480;
    uint32_t flags = 2;
    uint8_t reserved72[28] = {};
    uint64_t reserved104 = 0;
    uint64_t optionBits = ~uint64_t{0};
    int32_t steamAppId = 0;
    int32_t kept124 = 0;
    double gameSpeed = 0; // frames per second of the game clock (layer mode, v >= 14)
    bool layerMode = false;
    bool newFormat = false;     // v > 14: the newer variable and function layouts
    bool scriptObjects = false; // flag 0x8000
    bool dllLock = false;       // flag 0x1000, "-steam" or a return game
    int32_t applicationSurfaceWidth = 0;
    int32_t applicationSurfaceHeight = 0;
};

// The debug-symbols file beside the data file: its chunks, kept for the debugger link.
struct DebugSymbols {
    MemBlock data;
    uint64_t size = 0;
    const uint8_t* info = nullptr; // "DBGI"
    uint64_t infoSize = 0;
    const uint8_t* scripts = nullptr;   // "SCPT"
    const uint8_t* instances = nullptr; // "INST"
    uint32_t instancesSize = 0;
};

struct RunnerGame {
    RunnerSettings settings;
    RunnerServices services;
    GameLinkRecord link;

    uint8_t* data = nullptr; // the data file: the executable's own copy, or `owned`
    uint64_t size = 0;
    MemBlock owned;
    std::string fileName;         // the data file's name
    std::string folder;           // its folder, ending with '/' (empty when it has none)
    std::string identity;         // the game file name at the end of the first load
    std::string workingDirectory; // the folder of the game file, ending with '/'

    GameHeader header;
    // The game has code to run: compiled into the program, or a "CODE" chunk for the interpreter.
    bool HasCode() const { return codePresent || link.functions != nullptr; }
    int32_t lastInstanceId = 0; // instances made at run time take counter + 1
    int32_t lastTileId = 0;

    // The container the last walk accepted: every remembered offset is resolved against it.
    uint8_t* formStart = nullptr;
    uint64_t formSize = 0; // the FORM size + 8

    // What the walks remember, as FORM offsets (0 when the chunk was not met).
    bool codePresent = false;
    // The file has a "CODE" chunk with nothing in it: its code was compiled into the program made
    // for it, and only that program (its link record's functions) can run it.
    bool codeCompiledAway = false;
    uint32_t codeCount = 0;
    uint32_t codeList = 0; // the count word of the "CODE" list (the chunk's start)
    uint32_t codeChunkSize = 0;
    uint32_t variableChunk = 0; // "VARI" data
    uint32_t variableChunkSize = 0;
    uint32_t stringCount = 0;
    uint32_t stringList = 0;
    uint32_t globalCodeCount = 0;
    uint32_t globalCodeList = 0;     // the first code index of "GLOB"
    uint32_t texturePageEntries = 0; // "TPAG" data
    uint32_t texturePageEntriesSize = 0;
    std::vector<int> textureIds;

    DebugSymbols debug;
};

RunnerGame& Runner_Game();

// True when the address lies inside the loaded game data (page data there is never freed).
bool GameData_Contains(const void* address);

// A load that cannot go on (no game, or a data file that fails a check): exit code 1, or, after a
// game switch with a return game, the game ends instead.
void Runner_AbandonLoad();
// Writes the refusal of a bad data file to the error console, then abandons the load.
void Runner_RefuseData(const DataFileError& error);

// Thrown once a load was abandoned inside a walk: the walk stops there and reports false.
struct LoadAbandoned {};
// A name of a bytecode file that cannot be linked ("variable" or "function" for `kind`): "Error on
// load\nUnable to find <kind> <name>\n" is shown as a fatal error (raised as a runtime error when
// `raise`), the load is abandoned and the walk stops (LoadAbandoned).
[[noreturn]] void Runner_FailLink(const char* kind, const char* name, bool raise);
// A file whose scripts and events were compiled into the program made for it (an empty "CODE"
// chunk), opened by a runner that does not carry that code: the reason is written to the error
// console, the load is abandoned and the walk stops (LoadAbandoned).
[[noreturn]] void Runner_RefuseCompiledElsewhere();
