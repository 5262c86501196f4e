// Runs the data-file loader in-process on a file that a test built: the run-wide state (with the
// variable names and the global object) is fresh for every LoadedGame, the consoles are captured, an exit of
// the process is recorded instead of made, and texture pages get ids from a stand-in texture maker that
// remembers what it was handed.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Runner/Runner_Game.h"
#include "support/CapturingConsole.h"

struct MadeTexture {
    const uint8_t* image;
    uint32_t bound;
    int flags;
};

class LoadedGame {
public:
    LoadedGame();
    explicit LoadedGame(std::vector<uint8_t> data);
    ~LoadedGame();
    LoadedGame(const LoadedGame&) = delete;
    LoadedGame& operator=(const LoadedGame&) = delete;

    // The first walk, then the full walk, over the test's own copy of the data.
    bool FirstPass();
    bool FullPass();
    bool BothPasses() { return FirstPass() && FullPass(); }

    std::vector<uint8_t>& Data() { return data_; }
    RunnerGame& Game() { return Runner_Game(); }
    RunnerSettings& Settings() { return Runner_Game().settings; }
    RunnerServices& Services() { return Runner_Game().services; }
    // The exit code the loader asked for, -1 when it asked for none.
    static int ExitCode();
    static const std::vector<MadeTexture>& Textures();
    // The texture id that the stand-in maker gives the n-th page it makes.
    static int TextureId(int n) { return 40 + n; }
    // Pages become textures of the current device instead: decoded from their images, or blank
    // objects of the given size (for tests that read the vertices drawn on them).
    void MakePagesOnDevice();
    void MakeBlankPages(int width, int height);

    tarn::test::CapturedConsoles console;

private:
    std::vector<uint8_t> data_;
};
