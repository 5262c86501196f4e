// A Direct3D-9-shaped device that accepts every call and draws no pixels, for whole-game tests that
// do not look at frames: textures, surfaces and vertex buffers keep their bytes in memory (what a
// lock gives back is what was written), states and transforms read back as set, shaders compile
// with no uniforms, presents and draws do nothing. While a NoPixelDevices is in scope, the runner's
// Direct3DCreate9 and Direct3DCreate9Ex make this device's interface instead of OpenGL's.
#pragma once

namespace tarn::test {

class NoPixelDevices {
public:
    NoPixelDevices();
    ~NoPixelDevices();
    NoPixelDevices(const NoPixelDevices&) = delete;
    NoPixelDevices& operator=(const NoPixelDevices&) = delete;
    // The frames presented since these devices came into scope.
    int Presents() const;
};

} // namespace tarn::test
