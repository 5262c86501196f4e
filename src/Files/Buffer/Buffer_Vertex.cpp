#include "Files/Buffer/Buffer_Vertex.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Files/Buffer/Buffer_Services.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/VertexFormat.h"
#include "Platform/MemoryManager.h"

namespace {
using VertexBufferPtr = MemPtr<VertexBuffer>;

std::vector<VertexBufferPtr>& Table() {
    static std::vector<VertexBufferPtr> table;
    return table;
}

bool GetForBufferBuiltins(int index, BufferVertexData* out) {
    const VertexBuffer* buffer = VertexBuffer_Get(index);
    if (!buffer) return false;
    const VertexFormat* format = VertexFormat_Find(buffer->format);
    out->frozen = buffer->frozen;
    out->vertexCount = buffer->vertexCount;
    out->hasFormat = buffer->format != -1;
    out->vertexSize = format ? format->stride : 0;
    out->bytes = buffer->data;
    return true;
}

int PerPrimitive(int type) {
    return type == 4 ? 3 : type == 2 ? 2 : 1;
}

void CopyIntoBatch(int type, TextureObject* texture, int format, const uint8_t* bytes, int count, int stride) {
    if (count <= 0) return;
    void* room = GR_Batch_AllocVerts(type, texture, format, count);
    if (room) std::memcpy(room, bytes, static_cast<size_t>(count) * stride);
}
} // namespace

VertexBuffer::~VertexBuffer() {
    MemFree(data);
    DynamicVertexBuffer::Destroy(device);
}

int VertexBuffer_Create(uint32_t capacity) {
    if (capacity > kVertexBufferMaxBytes) return -1;
    auto* data = static_cast<uint8_t*>(MEM_ALLOC(std::max<size_t>(capacity, 1), true));
    if (!data) return -1;
    std::vector<VertexBufferPtr>& table = Table();
    if (table.empty()) table.resize(32);
    auto slot = std::find(table.begin(), table.end(), nullptr);
    if (slot == table.end()) {
        const size_t used = table.size();
        table.resize(used * 2);
        slot = table.begin() + static_cast<ptrdiff_t>(used);
    }
    slot->reset(MemNew<VertexBuffer>());
    (*slot)->data = data;
    (*slot)->capacity = capacity;
    Buffer_VertexServices().get = GetForBufferBuiltins;
    return static_cast<int>(slot - table.begin());
}

VertexBuffer* VertexBuffer_Get(int index) {
    const std::vector<VertexBufferPtr>& table = Table();
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[index].get() : nullptr;
}

void VertexBuffer_Delete(int index) {
    if (VertexBuffer_Get(index)) Table()[index].reset();
}

void VertexBuffer_FreeAll() {
    Table().clear();
}

bool VertexBuffer_Reserve(VertexBuffer& buffer, uint32_t bytes) {
    const uint64_t needed = uint64_t{static_cast<uint32_t>(buffer.writePosition)} + bytes;
    if (needed <= buffer.capacity) return true;
    const uint64_t grown = uint64_t{buffer.capacity} + buffer.capacity / 2 + bytes;
    if (needed > kVertexBufferMaxBytes) return false;
    const auto capacity = static_cast<uint32_t>(std::min<uint64_t>(grown, kVertexBufferMaxBytes));
    auto* data = static_cast<uint8_t*>(MEM_REALLOC(buffer.data, capacity));
    if (!data) return false;
    std::memset(data + buffer.capacity, 0, capacity - buffer.capacity);
    buffer.data = data;
    buffer.capacity = capacity;
    return true;
}

void VertexBuffer_Submit(VertexBuffer& buffer, int type, int64_t textureArgument) {
    TextureObject* texture = textureArgument == -1 ? nullptr : GR_Texture_Resolve(textureArgument).object;
    if (buffer.frozen) {
        if (GR_Batch_FrozenBufferValid(buffer.device))
            GR_DrawVertexBuffer(type, buffer.vertexCount, texture, buffer.device);
        return;
    }
    const VertexFormat* format = VertexFormat_Find(buffer.format);
    if (!format || format->stride <= 0) return;
    const int stride = format->stride;
    const int count = buffer.vertexCount;
    if (int64_t{count} * stride < GR_Batch_MaxBytes() && count < GR_Batch_MaxVerts())
        return CopyIntoBatch(type, texture, format->id, buffer.data, count, stride);
    if (type != 1 && type != 2 && type != 4) return; // strips and fans cannot be cut
    const int n = PerPrimitive(type);
    const int chunk = n * (std::min(GR_Batch_MaxBytes() / stride, GR_Batch_MaxVerts()) / n);
    for (int first = 0; first < count; first += chunk)
        CopyIntoBatch(type, texture, format->id, buffer.data + static_cast<size_t>(first) * stride,
                      std::min(chunk, count - first), stride);
}

bool VertexBuffer_Freeze(VertexBuffer& buffer) {
    const VertexFormat* format = VertexFormat_Find(buffer.format);
    if (!format || buffer.vertexCount <= 0) return false;
    DynamicVertexBuffer* device =
        DynamicVertexBuffer::Create(format->id, buffer.vertexCount, DynamicVertexBuffer::kCallerOwned);
    if (!device) return false;
    if (!device->Update(buffer.data, buffer.writePosition)) {
        DynamicVertexBuffer::Destroy(device);
        return false;
    }
    buffer.device = device;
    buffer.frozen = true;
    MemFree(buffer.data);
    buffer.data = nullptr;
    return true;
}
