// Finding, reading and keeping the game data file, and the files beside it.
#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_EmbeddedImages.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Language/Language_Main.h"
#include "Files/Runner/Runner_DataFile.h"
#include "Files/Runner/Runner_DebugInfo.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Runner/Runner_Textures.h"
#include "Files/Support/Win32/Support_FileM.h"
#include "Files/Timeline/Timeline_Main.h"

namespace {
// The part of a name before its last '/' (or, failing that, its last '\'); npos when neither.
size_t FolderEnd(const std::string& name) {
    // A '/' anywhere takes precedence, so '\' is searched for only in a name that has no '/' at
    // all.
    const size_t slash = name.rfind('/');
    return slash != std::string::npos ? slash : name.rfind('\\');
}

// The same name with the extension ".tndebug"; empty when the file name itself has no '.'.
std::string DebugSymbolsName(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t folder = FolderEnd(name);
    // A dot before the last separator belongs to a folder, not to the file: "build.v2/game" has
    // its dot at 5 and its separator at 8 and gives an empty name, while "build.v2/game.win" gives
    // "build.v2/game.tndebug".
    if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) return {};
    return name.substr(0, dot) + ".tndebug";
}

// "-game", then "data.win" beside the executable, then the open-file dialog (never when headless).
std::string ChooseGameFile(const RunnerGame& game) {
    const RunnerSettings& settings = game.settings;
    if (!settings.gameFileName.empty()) return settings.gameFileName;
    const size_t folder = FolderEnd(settings.executablePath);
    if (folder != std::string::npos) {
        // Taking folder + 1 characters keeps the separator, so the file name can be appended
        // directly.
        const std::string beside = settings.executablePath.substr(0, folder + 1) + "data.win";
        if (File_Exists(beside.c_str())) return beside;
    }
    std::string picked;
    // The headless test comes first, so the dialog service is not called in such a run; `picked`
    // counts only when the service returns true.
    if (!settings.headless && game.services.chooseGameFile && game.services.chooseGameFile(picked))
        return picked;
    return {};
}

// The folder keeps its trailing separator: "games/a/data.win" gives "games/a/". A bare file name
// gives an empty folder, and the working directory starts out equal to the folder.
void SetGameFile(RunnerGame& game, const std::string& name) {
    game.fileName = name;
    const size_t folder = FolderEnd(name);
    game.folder = folder == std::string::npos ? std::string() : name.substr(0, folder + 1);
    game.workingDirectory = game.folder;
}

// Works from game.fileName, so SetGameFile must have run. A bare file name has no folder, and the
// options are then not looked for.
void LoadOptionsIni(const RunnerGame& game) {
    const size_t folder = FolderEnd(game.fileName);
    if (folder == std::string::npos) return;
    const std::string path = game.fileName.substr(0, folder) + "/options.ini";
    DebugConsole->Output("Checking if INIFile exists at %s\n", path.c_str());
    if (!File_Exists(path.c_str())) return;
    DebugConsole->Output("INIFile %s Exists, loading....\n", path.c_str());
    if (game.services.loadOptionsIni) game.services.loadOptionsIni(path.c_str());
}

void LoadDebugSymbols(const RunnerGame& game) {
    const std::string path = DebugSymbolsName(game.fileName);
    if (!File_Exists(path.c_str())) return;
    size_t size;
    MemBlock data = ReadWholeFile(path, size);
    // The block's ownership passes to the debug information. `size` is read only when a block came
    // back.
    if (data) Debug_LoadDebugInfo(std::move(data), size);
}

// False when the file was refused for its headers (and the refusal shown); otherwise the data is
// held, or why not is in `reason`.
bool ReadDataFile(RunnerGame& game, std::string& reason) {
    DebugConsole->Output("Reading File %s\n", game.fileName.c_str());
    // Embedded data is borrowed from the link record: game.owned is not filled, so the runner
    // never frees these bytes.
    if (game.link.data) {
        game.data = game.link.data;
        game.size = game.link.size;
        return true;
    }
    size_t size = 0;
    try {
        // Failure takes two routes. A thrown refusal is shown here and returns false; a null block
        // returns true with game.data null, and RunnerLoadGame then reports `reason`.
        game.owned = Runner_ReadDataFile(game.fileName, size, reason);
    } catch (const DataFileError& error) {
        Runner_RefuseData(error);
        return false;
    }
    game.size = size;
    game.data = game.owned.get();
    if (game.data) {
        DebugConsole->Output("Loaded File %s(%d)\n", game.fileName.c_str(), static_cast<int>(game.size));
    } else {
        OutputConsole->Output("FAILED to load File %s\n", game.fileName.c_str());
    }
    return true;
}

// The path exists but is no game data file: what is wrong follows the name.
void ShowMissingGame(const RunnerGame& game, const std::string& reason) {
    std::string text = "Unable to find game!!: " + game.fileName;
    if (!reason.empty()) text += " - " + reason;
    if (game.services.showMessage) {
        game.services.showMessage(text.c_str());
    } else {
        ErrorConsole->Output("%s\n", text.c_str());
    }
}
} // namespace

bool RunnerLoadGame() {
    RunnerGame& game = Runner_Game();
    DebugConsole->Output("RunnerLoadGame: %s\n", game.settings.gameFileName.c_str());
    // The record must be filled before anything else, because its data pointer decides whether a
    // file is searched for.
    Link_Init(game.link);
    // A negative count is taken as 0 before the cast; -1 would otherwise become 4294967295.
    game.codeCount = game.link.functionCount > 0 ? static_cast<uint32_t>(game.link.functionCount) : 0;
    if (game.link.data) {
        // With embedded data the executable's path serves as the game file name, so options.ini
        // and the debug symbols are looked for beside the executable.
        SetGameFile(game, game.settings.executablePath);
    } else {
        SetGameFile(game, ChooseGameFile(game));
        DebugConsole->Output("RunnerLoadGame() - %s\n", game.fileName.c_str());
    }
    std::string reason;
    if (game.link.data || !game.fileName.empty()) {
        DebugConsole->Output("TNG Game launching. Game file: %s\n", game.fileName.c_str());
        LoadOptionsIni(game);
        LoadDebugSymbols(game);
        // The refusal has already been shown, so this returns without the "Unable to find game"
        // message.
        if (!ReadDataFile(game, reason)) return false;
    }
    if (!game.data) {
        ShowMissingGame(game, reason);
        Runner_AbandonLoad();
        return false;
    }
    // An identity that is already set is kept; the file name only fills an empty one.
    if (game.identity.empty()) game.identity = game.fileName;
    return true;
}

void RunnerFreeGame() {
    RunnerGame& game = Runner_Game();
    // Must run before the link record is cleared below. The embedded bytes already hold texture
    // ids in place of page indices, so a later load of them needs the kept indices; with a null
    // pointer here they would be dropped.
    TexturePages_ForgetFixUp(game.link.data);
    TexturePageEntry_ForgetLoaded();
    EMBI_Clear();
    Language_Free();
    TimeLine_FreeAll();
    Debug_FreeDebugInfo();
    game.link = GameLinkRecord{};
    game.data = nullptr;
    game.size = 0;
    game.formStart = nullptr;
    game.formSize = 0;
    game.owned.reset();
    game.header = GameHeader{};
    game.codePresent = false;
    game.codeCompiledAway = false;
    game.codeCount = game.codeList = game.codeChunkSize = 0;
    game.variableChunk = game.variableChunkSize = 0;
    game.stringCount = game.stringList = 0;
    game.globalCodeCount = game.globalCodeList = 0;
    // A zero offset tells the texture fix-up that no entries are remembered, so offsets from this
    // file are not applied to the next one.
    game.texturePageEntries = game.texturePageEntriesSize = 0;
    game.textureIds.clear();
}
