// A device that records the calls whose order and arguments are the observable result (render and
// sampler states, vertex formats, draws with their vertex data) and serves vertex buffers from memory.
#pragma once

#include "Shim/D3D9/D3D9.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class RecordingDevice final : public IDirect3DDevice9 {
public:
    struct Call {
        std::string what; // "rs", "samp", "draw", "drawup", "fvf", "decl", "present"
        int a = 0, b = 0, c = 0;
        std::vector<uint8_t> vertices; // the bytes a draw read
    };
    std::vector<Call> calls;

    HRESULT SetRenderState(D3DRENDERSTATETYPE s, DWORD v) override;
    HRESULT SetSamplerState(DWORD stage, D3DSAMPLERSTATETYPE t, DWORD v) override;
    HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT SetTexture(DWORD, IDirect3DBaseTexture9*) override { return D3D_OK; }
    HRESULT SetFVF(DWORD fvf) override;
    // Declarations keep their elements (up to the end marker) in `declarations`, in creation order;
    // setting one records "decl" with a = its creation number (-1 for none).
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** decl) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* decl) override;
    std::vector<std::vector<D3DVERTEXELEMENT9>> declarations;
    HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer9* vb, UINT offset, UINT stride) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data, UINT stride) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** vb,
                               void*) override;
    // Every transform set, with its slot, in order (kept apart from `calls`).
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE slot, const D3DMATRIX* matrix) override;
    struct Transform {
        D3DTRANSFORMSTATETYPE slot;
        D3DMATRIX matrix;
    };
    std::vector<Transform> transforms;
    // Vertex buffers made, with their byte length and FVF (kept apart from `calls`).
    struct BufferMade {
        UINT length;
        DWORD fvf;
    };
    std::vector<BufferMade> buffersMade;
    HRESULT SetViewport(const D3DVIEWPORT9*) override { return D3D_OK; }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override;
    // Lights: "light" (a = index), "lightenable" (a = index, b = on), "material"; the structures kept.
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    int Count(const std::string& what) const;
    void Forget() {
        calls.clear();
        transforms.clear();
        buffersMade.clear();
    }
    std::vector<Call> Draws() const;
    std::vector<D3DLIGHT9> lights;
    std::vector<D3DMATERIAL9> materials;

private:
    IDirect3DVertexBuffer9* stream_ = nullptr;
    UINT offset_ = 0, stride_ = 0;
};

// The vertices a draw read, as records of the layout.
template <typename Vertex>
std::vector<Vertex> VerticesOf(const RecordingDevice::Call& draw) {
    std::vector<Vertex> out(draw.vertices.size() / sizeof(Vertex));
    if (!out.empty()) std::memcpy(out.data(), draw.vertices.data(), out.size() * sizeof(Vertex));
    return out;
}

// Puts a recording device in the graphics layer's device slot for the life of the object.
class RecordingDeviceScope {
public:
    RecordingDeviceScope();
    ~RecordingDeviceScope();
    RecordingDevice& device;
};
