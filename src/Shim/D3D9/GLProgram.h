// A game shader program: the game's GLSL pair compiled inside the device's own wrapper, which runs
// the game's `main` and then applies what the fixed-function program applies to `gl_Position` (row 0
// on top in render targets, Direct3D's pixel centres, 0..1 depth without clip control) and, for the
// older dialect, the render states' alpha test. Attributes bind by the one attribute table.
#pragma once

#include "Shim/D3D9/D3D9.h"
#include "Shim/D3D9/GLFunctions.h"

#include <string>
#include <vector>

// The vertex attribute location of a declaration usage and index; -1 when no attribute takes it.
int GL_AttributeLocation(BYTE usage, BYTE usageIndex);

class GLProgram final : public IDirect3DProgram9 {
public:
    // Compiles and links; false with the info log and the failing stage (0 vertex, 1 fragment or
    // link). A log holding warnings only does not fail.
    bool Build(const char* vertexSource, const char* fragmentSource, bool depthRemap, std::string& log, int& stage);
    ~GLProgram() override;

    const std::vector<D3DProgramUniform>& Uniforms() const override { return uniforms_; }
    GLuint Name() const { return name_; }
    // The program may read a texture level by number (texelFetch), whatever the sampler's filters.
    bool FetchesLevels() const { return fetchesLevels_; }
    // The device's own uniforms, before each draw: the pixel mapping (see the fixed-function program)
    // and the alpha test (Direct3D compare function, 8 when off; reference 0..255).
    void ApplyDeviceUniforms(const float pixel[3], int alphaFunc, int alphaRef) const;
    // Registers from the uniform's first one (the program is current).
    void Upload(UINT uniform, const float* registers, UINT count) const;
    void Upload(UINT uniform, const int* registers, UINT count) const;

private:
    struct Location {
        GLint location;
        GLenum type;
    };
    void Reflect();
    template <typename T>
    void UploadRegisters(UINT uniform, const T* registers, UINT count) const;

    GLuint name_ = 0;
    std::vector<D3DProgramUniform> uniforms_;
    std::vector<Location> locations_; // one per uniform
    GLint pixel_ = -1, alphaFunc_ = -1, alphaRef_ = -1;
    bool fetchesLevels_ = false;
};
