// The device's game shader programs: creation, the program drawn with, and constant uploads.
#include "Shim/D3D9/GLDevice.h"

#include <memory>

HRESULT GLDevice::CreateProgram(const char* vertex, const char* fragment, IDirect3DProgram9** program,
                                std::string* log, int* stage) {
    if (!program) return D3DERR_INVALIDCALL;
    *program = nullptr;
    MakeCurrent();
    // On failure made destroys the object itself; only a successful build reaches release(), which
    // hands the pointer to the caller.
    auto made = std::make_unique<GLProgram>();
    std::string message;
    int failed = 0;
    const bool built = made->Build(vertex, fragment, depthRemap_, message, failed);
    // Building made its program current to set the sampler units.
    programBound_ = false;
    fixed_.Forget();
    if (!built) {
        if (log) *log = message;
        if (stage) *stage = failed;
        return D3DERR_INVALIDCALL;
    }
    *program = made.release();
    return D3D_OK;
}

HRESULT GLDevice::SetProgram(IDirect3DProgram9* program) {
    auto* p = static_cast<GLProgram*>(program);
    if (p == program_) return D3D_OK;
    // The device holds its own reference, so a program stays alive while it is set. Binding waits
    // for ApplyDrawState, and the uniforms go dirty for the case where null hands drawing back to
    // the fixed-function program.
    if (p) p->AddRef();
    if (program_) program_->Release();
    program_ = p;
    programBound_ = false;
    uniformsDirty_ = true;
    return D3D_OK;
}

// Constants can go to any program, not just the one drawn with. Upload needs its program bound, so
// another one may displace the draw program here.
template <typename T>
HRESULT GLDevice::UploadConstants(IDirect3DProgram9* program, UINT uniform, const T* registers, UINT count) {
    auto* p = static_cast<GLProgram*>(program);
    if (!p || !registers) return D3DERR_INVALIDCALL;
    MakeCurrent();
    if (!(p == program_ && programBound_)) {
        GL().UseProgram(p->Name());
        // False after binding a program other than program_, which makes the next ApplyDrawState
        // bind program_ again.
        programBound_ = p == program_;
        fixed_.Forget();
    }
    p->Upload(uniform, registers, count);
    return D3D_OK;
}

HRESULT GLDevice::SetProgramConstantF(IDirect3DProgram9* program, UINT uniform, const float* registers,
                                      UINT count) {
    return UploadConstants(program, uniform, registers, count);
}

HRESULT GLDevice::SetProgramConstantI(IDirect3DProgram9* program, UINT uniform, const int* registers,
                                      UINT count) {
    return UploadConstants(program, uniform, registers, count);
}
