// What the graphics layer reads of the runner: the command-line and options.ini switches, the game's
// general information, and the services of other subsystems it calls. The runner fills this before
// it creates the window; every hook may stay empty.
#pragma once

#include <cstdint>
#include <string>

struct GraphicsSettings {
    // Command line.
    bool software = false;      // "-software"
    bool manualVSync = false;   // "-manualvsync"
    bool intel = false;         // "-intel"
    bool vanillaGFX = false;    // "-vanillaGFX"
    bool multiVB = false;       // "-multivb"
    bool noVB = false;          // "-novb"
    bool noDirectInput = false; // "-nodirectinput"
    // options.ini, section "Windows"; -1 when the key is absent.
    int vertexBufferMethod = -1;  // "VertexBufferMethod"
    int alternateSyncMethod = -1; // "AlternateSyncMethod"

    // The game's general information and options.
    std::string gameTitle;
    int defaultWidth = 640, defaultHeight = 480;
    uint32_t infoFlags = 0;          // general-information flags (0x1 fullscreen, 0x2 vsync, ...)
    bool showCursor = true;          // the show-cursor option; on until the options are loaded
    bool altEnterFullscreen = false; // the option that lets Alt+Enter switch fullscreen
    bool returnOnExit = false;       // started by a game switch with a game to return to
    bool layerMode = false;          // game data of major version 2 or more

    // Services of other subsystems.
    void (*gameEnd)() = nullptr;                        // ends the game at the end of the frame
    void (*registerPauseEvent)() = nullptr;             // the window was deactivated
    void (*surfaceFreeAll)() = nullptr;                 // frees every surface (device reset)
    void (*devicesChanged)(bool directInput) = nullptr; // gamepad re-discovery
    void (*fatalError)(const char* message) = nullptr; // a fatal runtime error (the error console when unset)
    void (*runtimeError)(const char* message) = nullptr; // a runtime error the game goes on after
    void (*debugTag)(int kind, const char* text) = nullptr; // a tag for the debugger's timeline
};

GraphicsSettings& GR_Settings();
