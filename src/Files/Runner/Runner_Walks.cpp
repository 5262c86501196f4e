// The two walks over the chunks and the full walk's dispatch by tag.
#include "Files/Background/Background_Main.h"
#include "Files/Base/Console.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Language/Language_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Code.h"
#include "Files/Runner/Runner_Functions.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Header.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Runner/Runner_Textures.h"
#include "Files/Runner/Runner_Variables.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Timeline/Timeline_Main.h"

namespace {
void LoadFunctions(const GameChunk& chunk) {
    if (Runner_Game().header.newFormat)
        FUNC_Load(chunk);
    else
        FUNC_LoadOld(chunk);
}

// The first walk links the variables and remembers their chunk.
void LoadVariables(const GameChunk& chunk) {
    // newFormat picks the entry layout, so the general information must have been read before this
    // chunk.
    RunnerGame& game = Runner_Game();
    DebugConsole->Output("VARI_Load()\n");
    if (game.header.newFormat)
        VARI_Load(chunk);
    else
        VARI_LoadOld(chunk);
    // Reached only when every entry was linked; a refusal throws past these lines and leaves the
    // remembered chunk unchanged.
    game.variableChunk = chunk.Start();
    game.variableChunkSize = static_cast<uint32_t>(chunk.Length());
}

// A tag's handler: one of the loader's own, or a seam that another subsystem fills; a tag with
// neither is known and needs nothing.
struct ChunkRoute {
    const char* tag;
    ChunkHandler own;
    // A pointer to member, not a handler: it is resolved when a chunk is dispatched, so the table
    // can be constant while the services are filled in at run time.
    ChunkHandler RunnerServices::*service;
};

// The order of the rows does not set the order of loading, which follows the walk. STRG and VARI
// have no handler because the first walk has dealt with them; they are listed so that they do not
// count as unknown.
constexpr ChunkRoute kFullPassRoutes[] = {
    {"GEN8", Header_Load, nullptr},
    {"GEN7", Header_Load, nullptr},
    {"GENL", Header_Load, nullptr},
    {"OPTN", nullptr, &RunnerServices::options},
    {"LANG", Language_Load, nullptr},
    {"EXTN", Extension_Load, nullptr},
    {"SOND", nullptr, &RunnerServices::sounds},
    {"AGRP", nullptr, &RunnerServices::audioGroups},
    {"AUDO", nullptr, &RunnerServices::audioData},
    {"SPRT", Sprite_Load, nullptr},
    {"BGND", Background_Load, nullptr},
    {"PATH", Path_Load, nullptr},
    {"FONT", Font_Load, nullptr},
    {"SCPT", Script_Load, nullptr},
    {"TMLN", TimeLine_Load, nullptr},
    {"OBJT", Object_Load, nullptr},
    {"ROOM", Room_Load, nullptr},
    {"SHDR", nullptr, &RunnerServices::shaders},
    {"EMBI", nullptr, &RunnerServices::embeddedImages},
    {"GLOB", Script_LoadGlobals, nullptr},
    {"TPAG", TexturePages_Remember, nullptr},
    {"TXTR", TXTR_Load, nullptr},
    {"CODE", Code_ConvertBytecode, nullptr},
    {"FUNC", LoadFunctions, nullptr},
    {"STRG", nullptr, nullptr},
    {"VARI", nullptr, nullptr},
    {"DAFL", nullptr, nullptr},
    {"HELP", nullptr, nullptr},
    {"RASP", nullptr, nullptr},
    {"PSPS", nullptr, nullptr},
    {"STAT", nullptr, nullptr},
};

const ChunkRoute* FindRoute(const GameChunk& chunk) {
    for (const ChunkRoute& route : kFullPassRoutes)
        if (ChunkIs(chunk, route.tag)) return &route;
    return nullptr;
}

// False when the chunk's tag is unknown.
bool Dispatch(const GameChunk& chunk) {
    const ChunkRoute* route = FindRoute(chunk);
    if (!route) {
        ErrorConsole->Output("unknown Chunk %s:%d\n", chunk.Tag(), ChunkTagNumber(chunk));
        return false;
    }
    if (route->own) route->own(chunk);
    if (route->service) {
        const ChunkHandler handler = Runner_Game().services.*route->service;
        // A service that is not filled in leaves its chunk unread, yet the tag still counts as
        // known.
        if (handler) handler(chunk);
    }
    return true;
}

void RememberStrings(const GameChunk& chunk) {
    RunnerGame& game = Runner_Game();
    DebugConsole->Output("ID_STRG\n");
    game.stringCount = chunk.ListCount(0);
    // Keeps the chunk's start, which is where the list's count lies, not the first entry.
    game.stringList = chunk.Start();
}

void Call(void (*reset)()) {
    if (reset) reset();
}

// The managers' resets, in the order the managers are handed their chunks afterwards.
void ResetManagers() {
    const RunnerGame& game = Runner_Game();
    const RunnerServices& services = game.services;
    Call(services.resetLegacySounds);
    Sprite_Reset();
    Background_Reset();
    Path_Reset();
    Script_Reset();
    Font_Reset();
    TimeLine_Reset();
    Object_Reset();
    Room_Reset();
    Call(services.resetOptions);
    Call(services.resetCameras);
    // No chunk of the full walk has been read yet, so layerMode is the value the header held
    // before this pass.
    if (game.header.layerMode) Call(services.resetLayerResources);
}

// Runs one walk; a file that fails a check is refused and the walk reports false, as it does when
// a handler abandoned the load.
template <typename Visit>
bool Walk(uint8_t* data, uint64_t size, Visit&& visit) {
    // Handlers report a bad file by throwing, which ends the walk at that chunk; what earlier
    // chunks loaded is not undone here. An abandoned load returns false without a further message.
    try {
        const FormReader form = FormReader::Open(data, size);
        // Set only once the form has opened, and before the visits, so handlers can rely on them.
        Runner_Game().formStart = data;
        Runner_Game().formSize = size;
        ForEachChunk(form, visit);
        return true;
    } catch (const DataFileError& error) {
        Runner_RefuseData(error);
        return false;
    } catch (const LoadAbandoned&) {
        return false;
    }
}
} // namespace

bool ChunkFirstPass(uint8_t* data, uint64_t size) {
    return Walk(data, size, [](const GameChunk& chunk) {
        // An empty CODE chunk marks a game whose code is compiled in; other empty chunks are
        // skipped, so the handlers below always get some content.
        if (chunk.Length() == 0) {
            if (ChunkIs(chunk, "CODE")) Runner_Game().codeCompiledAway = true;
            return;
        }
        if (ChunkIs(chunk, "GEN8") || ChunkIs(chunk, "GEN7") || ChunkIs(chunk, "GENL")) {
            Header_FirstPass(chunk);
        } else if (ChunkIs(chunk, "CODE")) {
            Code_Load(chunk);
        } else if (ChunkIs(chunk, "STRG")) {
            RememberStrings(chunk);
        } else if (ChunkIs(chunk, "VARI")) {
            LoadVariables(chunk);
        }
    });
}

bool ChunkFullPass(uint8_t* data, uint64_t size) {
    RunnerGame& game = Runner_Game();
    DebugConsole->Output("initialise everything!\n");
    ResetManagers();
    // The names are prepared before the walk because handlers may need the variable slots. The
    // order of the test matters: with null data the managers are still reset and the names still
    // prepared before this returns false.
    if (!Link_PrepareVariables(game.link) || !data) return false;
    bool known = true;
    // An unknown tag only clears `known`, so the remaining chunks still load and the names are
    // still resolved; the result is then false although the walk was accepted.
    const bool accepted = Walk(data, size, [&known](const GameChunk& chunk) {
        DebugConsole->Output("Process Chunk: %s   %d\n", chunk.Tag(), static_cast<int>(chunk.Length()));
        if (chunk.Length() != 0 && !Dispatch(chunk)) known = false;
    });
    if (!accepted) return false;
    if (game.header.scriptObjects) Call(game.services.scriptObjectsCreateResources);
    // Must follow the chunks and the script-object resources, so that ids are taken from the names
    // as they finally stand.
    if (!Link_ResolveNames(game.link)) return false;
    return known;
}

bool LoadGameData() {
    DebugConsole->Output("LoadGameData()\n");
    RunnerGame& game = Runner_Game();
    // Passes on what RunnerLoadGame kept; without held data the pointer is null and the full pass
    // returns false.
    return ChunkFullPass(game.data, game.size);
}
