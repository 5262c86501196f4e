/*
 * Gathers vertices of successive draws that share primitive type, texture and format, and sends
 * them to Direct3D 9 as one draw call. GR_Batch_AllocVerts hands out space in the open batch, or
 * flushes and opens a new one; GraphicsFlush draws the open batch and then applies pending render
 * states. Space comes from a byte-addressed ring buffer (method 0), a pool of buffers per format
 * (method 1) or system memory (method 2). GR_Batch_EndFrame advances the frame counter on which
 * pool reuse depends. All of it shares the state behind GR_Batch_State, without locking.
 */
#include "Files/Graphics_API/Graphics_Batch.h"

#include "Files/Debug/Profiler.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Platform/MemoryManager.h"

#include "Files/Base/Console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kCustomFormatBit = 0x1000000;

bool IsCustom(int format) {
    return (format & kCustomFormatBit) != 0;
}

IDirect3DDevice9* Device() {
    return GR_D3D_State().device;
}

void SetVertexFormat(int format) {
    if (IsCustom(format)) {
        Device()->SetFVF(0);
        if (GR_Batch_CustomFormats().declaration)
            Device()->SetVertexDeclaration(GR_Batch_CustomFormats().declaration(format));
    } else {
        Device()->SetFVF(static_cast<DWORD>(format));
    }
}

// The list is what GR_Batch_EndFrame and GR_Batch_FreeAll walk, so a buffer outside it is neither
// reset nor freed by them.
void Link(DynamicVertexBuffer* b) {
    GR_Batch& batch = GR_Batch_State();
    b->previous = batch.last;
    b->next = nullptr;
    if (batch.last)
        batch.last->next = b;
    else
        batch.first = b;
    batch.last = b;
}

// The buffer must be in the list: null neighbours are read as the ends of the list, so an unlinked
// buffer would empty it.
void Unlink(DynamicVertexBuffer* b) {
    GR_Batch& batch = GR_Batch_State();
    if (b->previous)
        b->previous->next = b->next;
    else
        batch.first = b->next;
    if (b->next)
        b->next->previous = b->previous;
    else
        batch.last = b->previous;
    b->previous = b->next = nullptr;
}

// Two attempts: dynamic in system memory (when asked), then write-only in the given pool.
IDirect3DVertexBuffer9* CreateDeviceBuffer(int bytes, DWORD fvf, bool dynamic, D3DPOOL fallbackPool,
                                           bool& gotDynamic) {
    IDirect3DVertexBuffer9* vb = nullptr;
    gotDynamic = false;
    if (dynamic && SUCCEEDED(Device()->CreateVertexBuffer(static_cast<UINT>(bytes),
                                                          D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, fvf,
                                                          D3DPOOL_SYSTEMMEM, &vb, nullptr))) {
        gotDynamic = true;
        return vb;
    }
    if (SUCCEEDED(Device()->CreateVertexBuffer(static_cast<UINT>(bytes), D3DUSAGE_WRITEONLY, fvf,
                                               fallbackPool, &vb, nullptr)))
        return vb;
    GR_Batch& batch = GR_Batch_State();
    char message[256];
    std::snprintf(
        message, sizeof message,
        "Fatal Error: Can not create vertex buffer of size %d bytes\n%d vertex buffers allocated with total "
        "size of %d KB\n",
        bytes, batch.buffersCreated, static_cast<int>(batch.bytesCreated / 1024));
    GR_Settings().fatalError ? GR_Settings().fatalError(message) : ErrorConsole->Output("%s", message);
    return nullptr;
}

// A runtime error the game goes on after; the error console takes it when the runner set no handler.
void ReportRuntimeError(const char* message) {
    if (GR_Settings().runtimeError)
        GR_Settings().runtimeError(message);
    else
        ErrorConsole->Output("%s\n", message);
}

DynamicVertexBuffer* MakeBuffer(int format, int capacity, bool byteAddressed, bool dynamic,
                                D3DPOOL fallbackPool, bool callerOwned = false) {
    if (!Device()) return nullptr; // nothing to draw on
    GR_Batch& batch = GR_Batch_State();
    const DWORD fvf = IsCustom(format) ? 0 : GR_Batch_FVFFromCode(format);
    // A byte-addressed buffer counts its capacity in bytes, hence a unit of 1 here. Its stored
    // vertexSize is 0, because the vertex size belongs to each batch drawn from it.
    const int vertexSize = byteAddressed ? 1 : GR_Batch_VertexSize(static_cast<DWORD>(format));
    const int bytes = capacity * vertexSize;
    bool gotDynamic = false;
    IDirect3DVertexBuffer9* vb = CreateDeviceBuffer(bytes, fvf, dynamic, fallbackPool, gotDynamic);
    if (!vb) return nullptr;
    auto* b = MemNew<DynamicVertexBuffer>();
    b->buffer = vb;
    b->format = format;
    b->vertexSize = byteAddressed ? 0 : vertexSize;
    b->capacity = capacity;
    b->flags = (gotDynamic ? DynamicVertexBuffer::kDynamic : 0) |
               (byteAddressed ? DynamicVertexBuffer::kByteAddressed : 0) |
               (callerOwned ? DynamicVertexBuffer::kCallerOwned : 0);
    b->lastWrittenFrame = batch.frame - 7; // usable at once
    // A caller-owned buffer stays out of the list, so its owner must destroy it.
    if (!callerOwned) Link(b);
    // Running totals for the failure message; freeing a buffer does not lower them.
    ++batch.buffersCreated;
    batch.bytesCreated += bytes;
    return b;
}

// Leaves the list alone: a linked buffer must go through Unlink first, or its neighbours would
// point at freed memory.
void FreeBuffer(DynamicVertexBuffer* b) {
    b->Unlock();
    b->ReleaseVB();
    MemDelete(b);
}

// Type -1 marks that no batch is open, which GraphicsFlush tests. The texture becomes the sentinel
// rather than null, since null is itself a valid key for untextured draws.
void CloseBatch() {
    GR_Batch& batch = GR_Batch_State();
    batch.type = -1;
    batch.noAppend = true;
    batch.texture = GR_Batch_NoTexture();
    batch.formatCode = 0;
}

void Draw(int type, int count, const void* data, int format) {
    GR_Batch& batch = GR_Batch_State();
    const int primitives = GR_Batch_PrimitiveCount(type, count);
    if (type >= 4) batch.triangles += primitives;
    if (primitives <= 0 || !Device()) return;
    const auto primitiveType = static_cast<D3DPRIMITIVETYPE>(type);
    if (batch.method == 2) {
        SetVertexFormat(format);
        // DrawPrimitiveUP consumes the vertices before it returns, so the same system memory can
        // be refilled straight away.
        Device()->DrawPrimitiveUP(primitiveType, static_cast<UINT>(primitives), data,
                                  static_cast<UINT>(batch.vertexSize));
    } else {
        DynamicVertexBuffer* b = batch.current;
        // Direct3D 9 does not draw from a locked vertex buffer, so the lock held while the batch
        // was filled ends here.
        b->Unlock();
        SetVertexFormat(batch.method == 0 ? format : b->format);
        // lockStart is in bytes for the ring and in vertices for a pool buffer. A pool batch
        // starting at vertex 40 with 24-byte vertices begins at byte 960.
        const int offset = batch.method == 0 ? b->lockStart : batch.vertexSize * b->lockStart;
        Device()->SetStreamSource(0, b->buffer, static_cast<UINT>(offset),
                                  static_cast<UINT>(batch.vertexSize));
        Device()->DrawPrimitive(primitiveType, 0, static_cast<UINT>(primitives));
    }
    ++batch.drawCalls;
}

// Units differ by method: the ring compares bytes, a pool buffer compares vertices, and system
// memory turns its vertex count into bytes.
bool HasRoom(const GR_Batch& batch, int n) {
    if (batch.method == 2) return (batch.systemUsed + n) * batch.vertexSize <= batch.systemCapacity;
    const DynamicVertexBuffer* b = batch.current;
    if (!b) return false;
    if (batch.method == 0) return b->used + n * batch.vertexSize <= b->capacity;
    return b->used + n <= b->capacity;
}

bool OpenInSystemMemory(GR_Batch& batch, int bytes) {
    if (batch.systemCapacity < bytes) {
        // The old contents need no copy, because GR_Batch_AllocVerts has flushed before opening.
        // Doubling relies on a capacity above zero.
        MemFree(batch.system);
        batch.system = nullptr;
        while (batch.systemCapacity < bytes)
            batch.systemCapacity *= 2;
    }
    if (!batch.system)
        batch.system = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(batch.systemCapacity), false));
    return batch.system != nullptr;
}

bool OpenInRing(GR_Batch& batch, int bytes) {
    // A ring that is too small is replaced, not grown in place. It has to leave the list before it
    // is freed.
    if (batch.ring && batch.ringCapacity < bytes) {
        Unlink(batch.ring);
        FreeBuffer(batch.ring);
        batch.ring = nullptr;
    }
    while (batch.ringCapacity < bytes)
        batch.ringCapacity *= 2;
    if (!batch.ring) {
        batch.ring = MakeBuffer(0, batch.ringCapacity, true, true, D3DPOOL_SYSTEMMEM);
        if (!batch.ring) return false;
    }
    // A batch must lie in one piece, so it does not straddle the end: with capacity 65536 and
    // 65000 used, 1200 bytes start again at 0. At offset 0 Lock asks for a discard, which keeps
    // data still being drawn intact.
    if (batch.ring->used + bytes > batch.ring->capacity) {
        batch.ring->Unlock();
        batch.ring->used = 0; // the ring wraps
    }
    batch.current = batch.ring;
    return batch.ring->Lock();
}

bool OpenInPool(GR_Batch& batch, int n) {
    const int format = IsCustom(batch.formatCode) ? batch.formatCode
                                                  : static_cast<int>(GR_Batch_FVFFromCode(batch.formatCode));
    DynamicVertexBuffer* found = nullptr;
    for (DynamicVertexBuffer* b = batch.first; b && !found; b = b->next) {
        // The buffer must not have been written in the last four completed frames: in frame 10,
        // one stamped 5 qualifies and one stamped 6 does not. The stamp changes at the end of a
        // frame, so a buffer partly filled in this frame can still take another batch behind the
        // first.
        if (b != batch.ring && b->format == format && b->capacity - b->used >= n &&
            b->lastWrittenFrame + 4 < batch.frame)
            found = b;
    }
    if (!found) found = DynamicVertexBuffer::New(format, n);
    // Set even when null, so HasRoom and GraphicsFlush do not see the buffer of an earlier batch.
    batch.current = found;
    return found && found->Lock();
}

} // namespace

GR_Batch& GR_Batch_State() {
    static GR_Batch batch;
    return batch;
}

// An address that no texture can have, used for comparison and not dereferenced. It tells "no
// batch texture" apart from null, which means drawing without a texture.
TextureObject* GR_Batch_NoTexture() {
    static TextureObject* const sentinel = reinterpret_cast<TextureObject*>(&GR_Batch_State());
    return sentinel;
}

CustomVertexFormatHooks& GR_Batch_CustomFormats() {
    static CustomVertexFormatHooks hooks;
    return hooks;
}

// The three short codes equal their vertex sizes: 24 is position 12, colour 4 and one texture
// coordinate pair 8. Other values, custom formats included, pass through unchanged.
DWORD GR_Batch_FVFFromCode(int code) {
    switch (code) {
    case 16:
        return D3DFVF_XYZ | D3DFVF_DIFFUSE;
    case 24:
        return D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    case 36:
        return D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    default:
        return static_cast<DWORD>(code);
    }
}

// Adds up the parts present: position 12, normal 12, diffuse 4 and one texture set 8 make 36. A
// custom format takes its size from the stride hook, or 0 without one.
int GR_Batch_VertexSize(DWORD fvf) {
    if (fvf & kCustomFormatBit)
        return GR_Batch_CustomFormats().stride ? GR_Batch_CustomFormats().stride(static_cast<int>(fvf)) : 0;
    int size = 0;
    const DWORD position = fvf & D3DFVF_POSITION_MASK;
    if (position == D3DFVF_XYZ)
        size += 12;
    else if (position == D3DFVF_XYZRHW || position == D3DFVF_XYZW)
        size += 16;
    if (fvf & D3DFVF_NORMAL) size += 12;
    if (fvf & D3DFVF_DIFFUSE) size += 4;
    if (fvf & D3DFVF_SPECULAR) size += 4;
    // Each texture coordinate set is counted as two floats; sets of another size would need their
    // own stride.
    size += 8 * static_cast<int>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
    return size;
}

// Types carry the D3DPRIMITIVETYPE values, since the draw calls cast them directly. Six vertices
// make 3 lines, 5 line strip segments, 2 listed triangles, or 4 in a strip or fan. An unknown type
// gives 0 and is not drawn.
int GR_Batch_PrimitiveCount(int type, int count) {
    switch (type) {
    case 1:
        return count;
    case 2:
        return count / 2;
    case 3:
        return count - 1;
    case 4:
        return count / 3;
    case 5:
    case 6:
        return count - 2;
    default:
        return 0;
    }
}

// Returns room for n vertices, or null when no storage could be opened. The caller must fill it
// before the next flush or allocation, since either may unlock or reuse the memory.
void* GR_Batch_AllocVerts(int type, TextureObject* texture, int format, int n) {
    GR_Batch& batch = GR_Batch_State();
    const bool sameKey = type == batch.type && texture == batch.texture && format == batch.formatCode;
    // Waiting render state changes apply to the new vertices, not to those already gathered, so
    // they end the batch just as a different key does.
    if (!(sameKey && !GR_RenderStates().AnyDirty() && !batch.noAppend && HasRoom(batch, n))) {
        // Must come before the key is overwritten, as the flush draws the old vertices with the
        // old type, texture and format.
        GraphicsFlush();
        batch.type = type;
        batch.texture = texture;
        batch.formatCode = format;
        batch.vertexSize = GR_Batch_VertexSize(GR_Batch_FVFFromCode(format));
        const int bytes = n * batch.vertexSize;
        bool ok = false;
        if (batch.method == 2)
            ok = OpenInSystemMemory(batch, bytes);
        else if (batch.method == 0)
            ok = OpenInRing(batch, bytes);
        else
            ok = OpenInPool(batch, n);
        if (!ok) {
            CloseBatch();
            return nullptr;
        }
        // Strips and fans join each vertex to the ones before it, so a second shape appended to
        // them would be connected to the first. Lists of points, lines or triangles can grow.
        batch.noAppend = type == 3 || type == 5 || type == 6;
    }
    if (batch.method == 2) {
        uint8_t* p = batch.system + static_cast<size_t>(batch.vertexSize) * batch.systemUsed;
        batch.systemUsed += n;
        return p;
    }
    DynamicVertexBuffer* b = batch.current;
    if (batch.method == 0) {
        // locked points at lockStart, not at the start of the buffer, so the offset is relative.
        // With lockStart 960 and used 1056 the new vertices go 96 bytes in.
        uint8_t* p = b->locked + (b->used - b->lockStart);
        b->used += n * batch.vertexSize;
        return p;
    }
    uint8_t* p = b->locked + static_cast<size_t>(batch.vertexSize) * (b->used - b->lockStart);
    b->used += n;
    return p;
}

void GraphicsFlush() {
    const ProfilerScope phase(kProfileEngine, kPhaseGraphicsFlush);
    GR_Batch& batch = GR_Batch_State();
    if (batch.type >= 0) {
        if (batch.method == 1 && batch.current)
            batch.largestUsed = std::max(batch.largestUsed, batch.current->used);
        GR_D3D_SetTexture(batch.textureStage, batch.texture == GR_Batch_NoTexture() ? nullptr : batch.texture);
        if (batch.method == 2) {
            Draw(batch.type, batch.systemUsed, batch.system,
                 static_cast<int>(GR_Batch_FVFFromCode(batch.formatCode)));
            batch.systemUsed = 0;
        } else if (batch.current) {
            DynamicVertexBuffer* b = batch.current;
            // The ring's byte span becomes a vertex count: (1056 - 960) / 24 is 4. The max avoids
            // a division by zero when a custom format has no stride.
            const int count = batch.method == 0 ? (b->used - b->lockStart) / std::max(batch.vertexSize, 1)
                                                : b->used - b->lockStart;
            Draw(batch.type, count, nullptr, static_cast<int>(GR_Batch_FVFFromCode(batch.formatCode)));
            // Marking the buffer full makes HasRoom and OpenInPool pass it over until
            // GR_Batch_EndFrame resets it.
            if (batch.method == 1 && GR_D3D_State().oneBatchPerBuffer) b->used = b->capacity;
        }
        CloseBatch();
    }
    // After the draw, because the pending changes were made for what follows it. This runs even
    // with no batch open, so a flush also serves to apply states.
    GR_RenderStates().Flush();
}

// For callers that reserve more than they write: reserve 6, write 4, give back 2. The vertices
// come off the tail, so this must follow the reservation it shortens, before another one or a
// flush.
void GR_Batch_GiveBack(int n) {
    GR_Batch& batch = GR_Batch_State();
    if (batch.type < 0 || n <= 0) return;
    if (batch.method == 2)
        batch.systemUsed = std::max(0, batch.systemUsed - n);
    else if (batch.current && batch.method == 0)
        batch.current->used -= n * batch.vertexSize;
    else if (batch.current)
        batch.current->used -= n;
}

void GR_Batch_EndFrame() {
    GR_Batch& batch = GR_Batch_State();
    for (DynamicVertexBuffer* b = batch.first; b; b = b->next) {
        b->Unlock();
        if (b->flags & DynamicVertexBuffer::kWrittenThisFrame) {
            // A pool buffer refills from its start in a later frame. Lock does not set the written
            // flag on byte-addressed buffers, so the ring carries on from its current position.
            if (!(b->flags & DynamicVertexBuffer::kByteAddressed)) b->used = 0;
            b->lastWrittenFrame = batch.frame;
            b->flags &= ~DynamicVertexBuffer::kWrittenThisFrame;
        }
    }
    ++batch.frame;
    // The open batch is forgotten, not drawn: with type -1 the next GraphicsFlush skips it.
    // GraphicsFlush therefore has to run before the frame ends.
    batch.current = nullptr;
    batch.triangles = 0;
    batch.type = -1;
    batch.noAppend = true;
    if (GR_D3D_State().oneBatchPerBuffer) batch.minimumPoolSize = 4096;
}

void GR_Batch_FreeAll() {
    GR_Batch& batch = GR_Batch_State();
    while (batch.first) {
        // Unlink moves batch.first on to the next buffer, which is what ends the loop.
        DynamicVertexBuffer* b = batch.first;
        Unlink(b);
        FreeBuffer(b);
    }
    // The ring was in the list and is gone by now. A null pointer makes OpenInRing build a new one
    // at the next batch.
    batch.ring = batch.current = nullptr;
    MemFree(batch.system);
    batch.system = nullptr;
    batch.systemUsed = 0;
    CloseBatch();
}

void GR_DrawVertexBuffer(int type, int count, TextureObject* texture, DynamicVertexBuffer* buffer) {
    // Earlier batched vertices go out first to keep the drawing order, and pending render states
    // are applied before this draw.
    GraphicsFlush();
    GR_Batch& batch = GR_Batch_State();
    GR_D3D_SetTexture(batch.textureStage, texture);
    const int primitives = GR_Batch_PrimitiveCount(type, count);
    if (type >= 4) batch.triangles += primitives;
    if (primitives <= 0 || !buffer || !Device()) return;
    buffer->Unlock();
    SetVertexFormat(buffer->format);
    // The draw starts at the beginning of the last locked range, not necessarily at the first
    // vertex.
    Device()->SetStreamSource(0, buffer->buffer, static_cast<UINT>(buffer->vertexSize * buffer->lockStart),
                              static_cast<UINT>(buffer->vertexSize));
    Device()->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(type), 0, static_cast<UINT>(primitives));
    ++batch.drawCalls;
}

void GR_Batch_SetMethod(int method) {
    if (method < 0 || method > 2) return;
    // Under the old method still, because the open batch's vertices lie in that method's storage
    // and its counters use that method's units.
    GraphicsFlush();
    GR_Batch_State().method = method;
}

int GR_Batch_GetMethod() {
    return GR_Batch_State().method;
}

// multiVB outranks noVB, and both outrank the numbered setting. A number outside 0 to 2 falls back
// to the ring.
int GR_Batch_MethodFromSettings() {
    const GraphicsSettings& s = GR_Settings();
    if (s.multiVB) return 1;
    if (s.noVB) return 2;
    return (s.vertexBufferMethod >= 0 && s.vertexBufferMethod <= 2) ? s.vertexBufferMethod : 0;
}

// Dynamic vertex buffers.

DynamicVertexBuffer* DynamicVertexBuffer::Create(int format, int capacity, int creationFlags) {
    // This pool serves the second attempt in CreateDeviceBuffer; a dynamic buffer is first tried
    // in system memory.
    const D3DPOOL pool = GR_D3D_State().managedPool ? D3DPOOL_MANAGED : D3DPOOL_DEFAULT;
    return MakeBuffer(format, capacity, (creationFlags & 8) != 0, (creationFlags & 2) != 0, pool,
                      (creationFlags & kCallerOwned) != 0);
}

void DynamicVertexBuffer::Destroy(DynamicVertexBuffer* buffer) {
    if (!buffer) return;
    // Caller-owned buffers were not linked, and unlinking one would empty the list.
    if (!(buffer->flags & kCallerOwned)) Unlink(buffer);
    FreeBuffer(buffer);
}

// Small requests share a larger buffer: with a minimum of 4096, asking for 6 vertices creates room
// for 4096, and later batches of the format fill the rest.
DynamicVertexBuffer* DynamicVertexBuffer::New(int format, int n) {
    return MakeBuffer(format, std::max(n, GR_Batch_State().minimumPoolSize), false, true, D3DPOOL_DEFAULT);
}

// Locks everything from used to the end, so a batch can grow without locking again. lockStart then
// marks where the batch begins, which the flush needs for its count and offset. An existing lock
// is kept as it is.
bool DynamicVertexBuffer::Lock() {
    if (flags & kLocked) return true;
    const bool bytes = (flags & kByteAddressed) != 0;
    const int offset = bytes ? used : used * vertexSize;
    const int size = bytes ? capacity - used : (capacity - used) * vertexSize;
    lockStart = used;
    DWORD lockFlags = 0;
    // A pool buffer's first lock in a frame may discard, as nothing in it is needed any more.
    if (!bytes && !(flags & kWrittenThisFrame)) {
        flags |= kWrittenThisFrame;
        if (flags & kDynamic) lockFlags = D3DLOCK_DISCARD;
    } else if (flags & kDynamic) {
        // Without overwriting is a promise to Direct3D that vertices already submitted stay
        // untouched, which holds because writing starts at used. At offset 0 the old contents are
        // given up instead.
        lockFlags = offset > 0 ? D3DLOCK_NOOVERWRITE : D3DLOCK_DISCARD;
    }
    void* p = nullptr;
    // A full buffer has to be refused here, since Direct3D 9 takes a lock size of 0 as the whole
    // buffer.
    if (size <= 0 || FAILED(buffer->Lock(static_cast<UINT>(offset), static_cast<UINT>(size), &p, lockFlags)))
        return false;
    locked = static_cast<uint8_t*>(p);
    flags |= kLocked;
    return true;
}

// Does nothing when not locked, so the draw, end-of-frame and free paths can each call it without
// checking.
void DynamicVertexBuffer::Unlock() {
    if (!(flags & kLocked)) return;
    buffer->Unlock();
    flags &= ~kLocked;
    locked = nullptr;
}

// Replaces the contents from byte 0. It refuses a null source and a buffer that is still locked,
// and data longer than the buffer is cut to fit: 5000 bytes into 4096 copies 4096. For a dynamic
// buffer the discard gives up the old contents beyond the new data as well.
bool DynamicVertexBuffer::Update(const void* data, int size) {
    if ((flags & kLocked) || !data) return false;
    const int byteCapacity = (flags & kByteAddressed) ? capacity : capacity * vertexSize;
    size = std::min(size, byteCapacity);
    void* p = nullptr;
    if (FAILED(buffer->Lock(0, static_cast<UINT>(size), &p, (flags & kDynamic) ? D3DLOCK_DISCARD : 0))) {
        ReportRuntimeError("Error: Could not update vertex buffer");
        return false;
    }
    std::memcpy(p, data, static_cast<size_t>(size));
    if (SUCCEEDED(buffer->Unlock())) return true;
    ReportRuntimeError("Error: Could not unlock vertex buffer");
    return false;
}

void DynamicVertexBuffer::ReleaseVB() {
    D3D9_SafeRelease(buffer);
}
