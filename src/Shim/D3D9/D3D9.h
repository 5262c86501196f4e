// A Direct3D-9-shaped device: the interfaces the graphics layer calls, reference counted as COM
// objects are. Direct3DCreate9 and Direct3DCreate9Ex give the implementation over OpenGL 3.3 core
// (Shim/D3D9/GL*). Every operation has a default that fails, so other implementations (a recording
// device for tests) override only what they serve.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Shim/D3D9/D3D9Types.h"

class D3D9Unknown {
public:
    D3D9Unknown() = default;
    D3D9Unknown(const D3D9Unknown&) = delete;
    D3D9Unknown& operator=(const D3D9Unknown&) = delete;
    ULONG AddRef() { return ++refs_; }
    // Destroys the object at the last release; returns the references left.
    ULONG Release();
    virtual ~D3D9Unknown() = default;

private:
    ULONG refs_ = 1;
};

class IDirect3DSurface9 : public D3D9Unknown {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT LockRect(D3DLOCKED_RECT*, const RECT*, DWORD) { return D3DERR_INVALIDCALL; }
    virtual HRESULT UnlockRect() { return D3DERR_INVALIDCALL; }
};

class IDirect3DBaseTexture9 : public D3D9Unknown {
public:
    virtual DWORD GetLevelCount() { return 1; }
    virtual void SetPriority(DWORD) {}
    virtual void PreLoad() {}
    // Fills the levels below the first from it.
    virtual void GenerateMipSubLevels() {}
};

class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    virtual HRESULT GetLevelDesc(UINT, D3DSURFACE_DESC*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetSurfaceLevel(UINT, IDirect3DSurface9**) { return D3DERR_INVALIDCALL; }
    virtual HRESULT LockRect(UINT, D3DLOCKED_RECT*, const RECT*, DWORD) { return D3DERR_INVALIDCALL; }
    virtual HRESULT UnlockRect(UINT) { return D3DERR_INVALIDCALL; }
    virtual HRESULT AddDirtyRect(const RECT*) { return D3D_OK; }
    // An upload without a lock: writes a rectangle of a level (all of it when none) from rows `pitch`
    // bytes apart in the texture's format, keeping no copy.
    virtual HRESULT WriteRect(UINT, const RECT*, const void*, int) { return D3DERR_INVALIDCALL; }
};

class IDirect3DVertexBuffer9 : public D3D9Unknown {
public:
    virtual HRESULT Lock(UINT, UINT, void**, DWORD) { return D3DERR_INVALIDCALL; }
    virtual HRESULT Unlock() { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC*) { return D3DERR_INVALIDCALL; }
};

class IDirect3DVertexDeclaration9 : public D3D9Unknown {};

// Game shaders (our own addition to the device): a linked pair of GLSL stages. Its uniforms are
// seen as registers of four components: component c of register r lands in component c of the
// uniform's element r (a matrix's register r is its column r).
enum class D3DProgramValue { Float, Int, Bool, Sampler, Other };
struct D3DProgramUniform {
    std::string name;      // an array without its "[0]"
    D3DProgramValue value; // what the components hold
    int columns;           // components per register
    int rows;              // registers per element
    int elements;          // 1 for a single value
    int registerCount;     // rows x elements
    int sampler;           // a sampler's texture unit, else -1
};
class IDirect3DProgram9 : public D3D9Unknown {
public:
    // The active uniforms of both stages, each once; the device's own (cv_Device...) left out.
    virtual const std::vector<D3DProgramUniform>& Uniforms() const = 0;
};
// The attribute location of a game shader's attribute name (the table the vertex declarations map
// their usages through), -1 for a name not in it.
int D3D9_ProgramAttributeLocation(const char* name);

class IDirect3DDevice9 : public D3D9Unknown {
public:
    // False for a device that draws nothing (tests that run whole games without looking at frames):
    // the image loader then makes textures of the right size without decoding the images.
    virtual bool DrawsPixels() const { return true; }
    virtual HRESULT TestCooperativeLevel() { return D3D_OK; }
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT Present(const RECT*, const RECT*, HWND, const void*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT BeginScene() { return D3D_OK; }
    virtual HRESULT EndScene() { return D3D_OK; }
    virtual HRESULT Clear(DWORD, const RECT*, DWORD, D3DCOLOR, float, DWORD) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetDeviceCaps(D3DCAPS9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetDisplayMode(UINT, D3DDISPLAYMODE*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetRasterStatus(UINT, D3DRASTER_STATUS*) { return D3DERR_INVALIDCALL; }

    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE, DWORD*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT SetSamplerState(DWORD, D3DSAMPLERSTATETYPE, DWORD) { return D3DERR_INVALIDCALL; }
    virtual HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) {
        return D3DERR_INVALIDCALL;
    }
    virtual HRESULT SetTexture(DWORD, IDirect3DBaseTexture9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE, D3DMATRIX*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT SetViewport(const D3DVIEWPORT9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetViewport(D3DVIEWPORT9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT SetLight(DWORD, const D3DLIGHT9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT LightEnable(DWORD, BOOL) { return D3DERR_INVALIDCALL; }
    virtual HRESULT SetMaterial(const D3DMATERIAL9*) { return D3DERR_INVALIDCALL; }

    virtual HRESULT CreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9**, void*) {
        return D3DERR_INVALIDCALL;
    }
    virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9*, IDirect3DVertexDeclaration9**) {
        return D3DERR_INVALIDCALL;
    }
    virtual HRESULT SetFVF(DWORD) { return D3DERR_INVALIDCALL; }
    virtual HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer9*, UINT, UINT) { return D3DERR_INVALIDCALL; }
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE, UINT, UINT) { return D3DERR_INVALIDCALL; }
    // Compiles and links a pair of GLSL sources; on failure the info log and the stage (0 vertex, 1
    // fragment or link).
    virtual HRESULT CreateProgram(const char*, const char*, IDirect3DProgram9**, std::string* log, int* stage) {
        if (log) *log = "no shaders on this device";
        if (stage) *stage = 0;
        return D3DERR_INVALIDCALL;
    }
    // Draws with the program while it is set; none: the fixed-function pipeline again.
    virtual HRESULT SetProgram(IDirect3DProgram9*) { return D3DERR_INVALIDCALL; }
    // Registers from the uniform's first one; converted to what the uniform holds.
    virtual HRESULT SetProgramConstantF(IDirect3DProgram9*, UINT, const float*, UINT) { return D3DERR_INVALIDCALL; }
    virtual HRESULT SetProgramConstantI(IDirect3DProgram9*, UINT, const int*, UINT) { return D3DERR_INVALIDCALL; }
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE, UINT, const void*, UINT) { return D3DERR_INVALIDCALL; }

    virtual HRESULT CreateTexture(UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture9**, void*) {
        return D3DERR_INVALIDCALL;
    }
    virtual HRESULT CreateRenderTarget(UINT, UINT, D3DFORMAT, int, DWORD, BOOL, IDirect3DSurface9**, void*) {
        return D3DERR_INVALIDCALL;
    }
    virtual HRESULT CreateDepthStencilSurface(UINT, UINT, D3DFORMAT, int, DWORD, BOOL, IDirect3DSurface9**,
                                              void*) {
        return D3DERR_INVALIDCALL;
    }
    virtual HRESULT CreateOffscreenPlainSurface(UINT, UINT, D3DFORMAT, D3DPOOL, IDirect3DSurface9**, void*) {
        return D3DERR_INVALIDCALL;
    }
    virtual HRESULT SetRenderTarget(DWORD, IDirect3DSurface9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetRenderTarget(DWORD, IDirect3DSurface9**) { return D3DERR_INVALIDCALL; }
    virtual HRESULT SetDepthStencilSurface(IDirect3DSurface9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetDepthStencilSurface(IDirect3DSurface9**) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetBackBuffer(UINT, UINT, int, IDirect3DSurface9**) { return D3DERR_INVALIDCALL; }
    virtual HRESULT StretchRect(IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const RECT*, DWORD) {
        return D3DERR_INVALIDCALL;
    }
    virtual HRESULT GetRenderTargetData(IDirect3DSurface9*, IDirect3DSurface9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT UpdateTexture(IDirect3DBaseTexture9*, IDirect3DBaseTexture9*) {
        return D3DERR_INVALIDCALL;
    }
    // Copies a rectangle (all of it when none) of a system-memory surface to a point of a surface.
    virtual HRESULT UpdateSurface(IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const POINT*) {
        return D3DERR_INVALIDCALL;
    }
};

class IDirect3D9 : public D3D9Unknown {
public:
    virtual UINT GetAdapterCount() { return 0; }
    virtual HRESULT GetAdapterIdentifier(UINT, DWORD, D3DADAPTER_IDENTIFIER9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetDeviceCaps(UINT, D3DDEVTYPE, D3DCAPS9*) { return D3DERR_INVALIDCALL; }
    virtual HRESULT GetAdapterDisplayMode(UINT, D3DDISPLAYMODE*) { return D3DERR_INVALIDCALL; }
    virtual HMONITOR GetAdapterMonitor(UINT) { return nullptr; }
    virtual HRESULT CheckDeviceMultiSampleType(UINT, D3DDEVTYPE, D3DFORMAT, BOOL, int, DWORD*) {
        return D3DERR_NOTAVAILABLE;
    }
    virtual HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*, IDirect3DDevice9**) {
        return D3DERR_INVALIDCALL;
    }
};

class IDirect3D9Ex : public IDirect3D9 {};

IDirect3D9* Direct3DCreate9(UINT sdkVersion);
// The digest that makes an adapter's device identifier from its OpenGL vendor and renderer texts
// (the runner gives its MD5); without one, or without a current context, the identifier is zero.
using D3D9_IdentifierDigest = void (*)(const void* bytes, size_t count, uint8_t digest[16]);
void D3D9_SetIdentifierDigest(D3D9_IdentifierDigest digest);
// The driver's numbers of an OpenGL version text ("4.6 (Core Profile) Mesa 23.2.1" gives 23.2.1.0):
// the first dotted number after the version itself, else the version; each field at most 65,535.
LARGE_INTEGER D3D9_DriverVersion(const char* glVersion);
// The driver version and device identifier of the current OpenGL context; zero without one.
void D3D9_FillDriverIdentity(D3DADAPTER_IDENTIFIER9& id);
HRESULT Direct3DCreate9Ex(UINT sdkVersion, IDirect3D9Ex** out);
// What Direct3DCreate9 and Direct3DCreate9Ex make in place of the OpenGL implementation while it is
// set (a device that draws nothing, for tests that run whole games without looking at frames).
using D3D9_InterfaceFactory = IDirect3D9Ex* (*)();
D3D9_InterfaceFactory& D3D9_Factory();

// Releases an interface pointer and sets it to none.
template <typename T>
void D3D9_SafeRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}
