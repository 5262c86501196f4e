/*
 * Runs the loader's two passes on bytes owned by the fixture and records what the loader asks for.
 * Constructor and destructor both go through Reset, which frees the last game and installs the
 * recording services. The records are shared by the whole process, so only one LoadedGame can be
 * in use at a time.
 */
#include "LoadedGame.h"

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
int g_exitCode = -1;
std::vector<MadeTexture> g_textures;

void RecordExit(int code) {
    g_exitCode = code;
}

int MakeTexture(uint8_t* image, uint32_t bound, int flags) {
    g_textures.push_back({image, bound, flags});
    // The page was just added, so its index is the size less one: the first page gets 40, the
    // second 41.
    return LoadedGame::TextureId(static_cast<int>(g_textures.size()) - 1);
}

void Reset() {
    Shader_FreeAll(); // its records point into the game data
    RunnerFreeGame();
    Variable_FreeGlobalObject();
    Variable_FreeNameTables();
    Runner_Game() = RunnerGame{};
    Runner_Game().services.exitProcess = RecordExit;
    Runner_Game().services.createTexture = MakeTexture;
    Runner_Game().services.shaders = [](const GameChunk& chunk) { Shader_LoadAll(chunk); };
    g_exitCode = -1;
    g_textures.clear();
}
} // namespace

LoadedGame::LoadedGame() {
    Reset();
}

LoadedGame::LoadedGame(std::vector<uint8_t> data) : data_(std::move(data)) {
    Reset();
}

LoadedGame::~LoadedGame() {
    Reset();
}

bool LoadedGame::FirstPass() {
    return ChunkFirstPass(data_.data(), data_.size());
}
bool LoadedGame::FullPass() {
    return ChunkFullPass(data_.data(), data_.size());
}
void LoadedGame::MakePagesOnDevice() {
    Services().createTexture = [](uint8_t* image, uint32_t bound, int) {
        return GR_Texture_CreateFromPage(image, bound);
    };
}

void LoadedGame::MakeBlankPages(int width, int height) {
    // The lambda captures nothing and reads these statics when a page is made, so the size from
    // the latest call applies.
    static int w = 0, h = 0;
    w = width;
    h = height;
    Services().createTexture = [](uint8_t*, uint32_t, int) {
        return GR_Texture_CreateFromObject(GR_TextureObject_Init(w, h, 1), w, h);
    };
}

int LoadedGame::ExitCode() {
    return g_exitCode;
}
const std::vector<MadeTexture>& LoadedGame::Textures() {
    return g_textures;
}
