/*
 * Stands in for a Direct3D 9 device by turning calls into records that a test can read back. State
 * changes, draws and presents go into one list in call order, while declarations, transforms,
 * buffers, lights and materials keep their full data in lists of their own. A draw copies the
 * vertex bytes it would read, either from the stream set before it or from the caller's memory.
 * RecordingDeviceScope puts such a device into the graphics layer's slot and takes it out again.
 */
#include "support/RecordingDevice.h"

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"

#include <algorithm>
#include <memory>

namespace {

class MemoryVertexBuffer final : public IDirect3DVertexBuffer9 {
public:
    explicit MemoryVertexBuffer(UINT length) : bytes(length) {}
    // The pointer leads straight into the buffer's bytes, so writes count at once and Unlock has
    // nothing to do. The size and the flags are ignored, and earlier contents stay.
    HRESULT Lock(UINT offset, UINT, void** data, DWORD) override {
        *data = bytes.data() + offset;
        return D3D_OK;
    }
    HRESULT Unlock() override { return D3D_OK; }
    std::vector<uint8_t> bytes;
};

class RecordedDeclaration final : public IDirect3DVertexDeclaration9 {
public:
    explicit RecordedDeclaration(int number) : number(number) {}
    const int number;
};

// Turns a primitive count into the number of vertices read. Two lines take 4 vertices as a list
// but 3 as a strip; the default serves triangle strips and fans, where 2 triangles take 4.
UINT VertexCount(D3DPRIMITIVETYPE type, UINT n) {
    switch (type) {
    case D3DPT_POINTLIST:
        return n;
    case D3DPT_LINELIST:
        return 2 * n;
    case D3DPT_LINESTRIP:
        return n + 1;
    case D3DPT_TRIANGLELIST:
        return 3 * n;
    default:
        return n + 2;
    }
}

} // namespace

HRESULT RecordingDevice::SetRenderState(D3DRENDERSTATETYPE s, DWORD v) {
    // Values are stored as int, so a DWORD with its top bit set reads back negative: 0xFFFFFFFF
    // becomes -1.
    calls.push_back({"rs", s, static_cast<int>(v), 0, {}});
    return D3D_OK;
}

HRESULT RecordingDevice::SetSamplerState(DWORD stage, D3DSAMPLERSTATETYPE t, DWORD v) {
    calls.push_back({"samp", static_cast<int>(stage), t, static_cast<int>(v), {}});
    return D3D_OK;
}

HRESULT RecordingDevice::SetFVF(DWORD fvf) {
    calls.push_back({"fvf", static_cast<int>(fvf), 0, 0, {}});
    return D3D_OK;
}

HRESULT RecordingDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                                 IDirect3DVertexDeclaration9** decl) {
    std::vector<D3DVERTEXELEMENT9>& kept = declarations.emplace_back();
    // The list must finish with the end marker, whose stream is 0xFF; nothing else stops the loop.
    // The marker itself is not kept.
    for (const D3DVERTEXELEMENT9* e = elements; e->Stream != 0xFF; ++e)
        kept.push_back(*e);
    *decl = std::make_unique<RecordedDeclaration>(static_cast<int>(declarations.size()) - 1).release();
    return D3D_OK;
}

HRESULT RecordingDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* decl) {
    const int number = decl ? static_cast<RecordedDeclaration*>(decl)->number : -1;
    calls.push_back({"decl", number, 0, 0, {}});
    return D3D_OK;
}

HRESULT RecordingDevice::SetStreamSource(UINT, IDirect3DVertexBuffer9* vb, UINT offset, UINT stride) {
    // Only remembered for the next DrawPrimitive and not recorded as a call. No reference is
    // taken, so the buffer must live until that draw.
    stream_ = vb;
    offset_ = offset;
    stride_ = stride;
    return D3D_OK;
}

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) {
    auto* vb = static_cast<MemoryVertexBuffer*>(stream_);
    // With an offset of 64, a start of 2 and a stride of 16, reading begins at byte 96; one
    // triangle of a list then takes 48 bytes, up to 144.
    const size_t from = offset_ + static_cast<size_t>(start) * stride_;
    const size_t bytes = static_cast<size_t>(VertexCount(type, count)) * stride_;
    // The bytes are copied now, so a later lock that reuses the buffer cannot change the record.
    // The end is cut at the buffer's size, so a record can hold fewer vertices than the count
    // implies.
    std::vector<uint8_t> data(vb->bytes.begin() + static_cast<long>(from),
                              vb->bytes.begin() +
                                  static_cast<long>(std::min(from + bytes, vb->bytes.size())));
    calls.push_back({"draw", type, static_cast<int>(count), static_cast<int>(stride_), std::move(data)});
    return D3D_OK;
}

HRESULT RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data, UINT stride) {
    const auto* p = static_cast<const uint8_t*>(data);
    // Recorded under the same name as a draw from a buffer, so Draws and Count take in both kinds.
    calls.push_back({"draw", type, static_cast<int>(count), static_cast<int>(stride),
                     std::vector<uint8_t>(p, p + static_cast<size_t>(VertexCount(type, count)) * stride)});
    return D3D_OK;
}

HRESULT RecordingDevice::CreateVertexBuffer(UINT length, DWORD, DWORD fvf, D3DPOOL, IDirect3DVertexBuffer9** vb,
                                            void*) {
    *vb = std::make_unique<MemoryVertexBuffer>(length).release();
    buffersMade.push_back({length, fvf});
    return D3D_OK;
}

HRESULT RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE slot, const D3DMATRIX* matrix) {
    // A null matrix is accepted but leaves no record.
    if (matrix) transforms.push_back({slot, *matrix});
    return D3D_OK;
}

HRESULT RecordingDevice::Present(const RECT*, const RECT*, HWND, const void*) {
    calls.push_back({"present", 0, 0, 0, {}});
    return D3D_OK;
}

HRESULT RecordingDevice::SetLight(DWORD index, const D3DLIGHT9* light) {
    calls.push_back({"light", static_cast<int>(index), 0, 0, {}});
    // The call holds only the index; the structure is copied here, so the caller may reuse its
    // own.
    lights.push_back(*light);
    return D3D_OK;
}

HRESULT RecordingDevice::LightEnable(DWORD index, BOOL enable) {
    calls.push_back({"lightenable", static_cast<int>(index), enable, 0, {}});
    return D3D_OK;
}

HRESULT RecordingDevice::SetMaterial(const D3DMATERIAL9* material) {
    calls.push_back({"material", 0, 0, 0, {}});
    materials.push_back(*material);
    return D3D_OK;
}

std::vector<RecordingDevice::Call> RecordingDevice::Draws() const {
    std::vector<Call> draws;
    for (const Call& c : calls)
        if (c.what == "draw") draws.push_back(c);
    return draws;
}

int RecordingDevice::Count(const std::string& what) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
}

// The device lives on the heap because it is reference counted: the Release in the destructor
// gives up the reference it was created with.
RecordingDeviceScope::RecordingDeviceScope() : device(*std::make_unique<RecordingDevice>().release()) {
    // Batches are freed and states set to their defaults before the new device enters the slot, so
    // a test starts without leftovers from an earlier one.
    GR_Batch_FreeAll();
    GR_RenderStates().SetDefaults();
    GR_D3D_State().device = &device;
}

RecordingDeviceScope::~RecordingDeviceScope() {
    // Batches go first, while the device is still in the slot, and the slot is emptied before the
    // release so that it does not point to a device already given up.
    GR_Batch_FreeAll();
    GR_D3D_State().device = nullptr;
    device.Release();
}
