/*
 * Loads the game's shaders from its data file, compiles them, and switches between them while
 * drawing. Requesting a shader only records it and marks the state dirty; Shader_Prepare later
 * flushes the batch, binds the request and sends it the matrices and lights. The setters act on
 * the active shader alone, with an index obtained from Shader_FindUniform, and return false when
 * there is nothing to set. A shader that fails to compile keeps its place in the table, and its
 * error is raised when it is bound.
 */
#include "Files/Graphics_API/Win32/ShaderM.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Light.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Platform/MemoryManager.h"
#include "Shim/D3D9/D3D9.h"

namespace {
// The table owns the records, while requested and active are plain pointers into it and must be
// cleared before their record goes. The dirty flag says that the two differ and a switch is due
// before the next draw.
struct ShaderState {
    std::vector<MemPtr<ShaderRecord>> table;
    ShaderRecord* requested = nullptr;
    ShaderRecord* active = nullptr;
    bool dirty = false;
};
ShaderState& State() {
    static ShaderState state;
    return state;
}

IDirect3DDevice9* Device() {
    return GR_D3D_State().device;
}

// The record's fields from its entry; every offset must lie in the file.
void ReadEntry(const GameChunk& chunk, const DataRecord& entry, ShaderRecord& record) {
    record.name = entry.Text(0);
    const uint32_t typeWord = entry.U32(4);
    record.type = static_cast<int>(typeWord & 0x7FFFFFFF);
    for (int i = 0; i < 8; ++i)
        record.sources[i] = entry.Text(8 + 4 * uint64_t(i));
    const uint32_t attributes = entry.U32(40);
    // The product is made in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32 bits and
    // pass the test.
    if (uint64_t{attributes} * 4 > entry.Length() - 44) entry.Fail(chunk.Start(), "shader attribute count past the file");
    for (uint32_t i = 0; i < attributes; ++i)
        record.attributes.push_back(entry.Text(44 + 4 * uint64_t{i}));
    // The top bit of the type word says that an extended part follows the attribute names, which
    // is why it is masked out of the type above.
    if (!(typeWord & 0x80000000u)) return;
    const uint64_t extended = 44 + 4 * uint64_t{attributes};
    const int32_t version = entry.I32(extended);
    const auto blob = [&](uint64_t at, uint32_t size) -> const uint8_t* {
        const uint32_t offset = entry.U32(at);
        return offset ? entry.At(offset).Bytes(0, size) : nullptr;
    };
    // Four pairs of offset and size follow the version: the first at +4 and +8, the last at +28
    // and +32.
    if (version > 0)
        for (int i = 0; i < 4; ++i) {
            record.blobSizes[i] = entry.U32(extended + 8 + 8 * uint64_t(i));
            record.blobs[i] = blob(extended + 4 + 8 * uint64_t(i), record.blobSizes[i]);
        }
    // Version 2 adds two more blobs, at +36 and +44. They are fetched with a size of 0, so only
    // their start is recorded and no entry is made in blobSizes.
    if (version >= 2)
        for (int i = 0; i < 2; ++i)
            record.blobs[4 + i] = blob(extended + 36 + 8 * uint64_t(i), 0);
}

// Attribute names outside the table are told on the debug console: they get no vertex data.
void CheckAttributes(const ShaderRecord& record) {
    for (const char* name : record.attributes)
        if (D3D9_ProgramAttributeLocation(name) < 0)
            DebugConsole->Output("Shader \"%s\": attribute \"%s\" is not one the runner feeds\n",
                                 record.name ? record.name : "", name ? name : "");
}

// The gate for every setter: it gives null for an index of -1, for no active shader and for an
// index past the end. Callers can therefore pass on the result of a failed lookup without testing
// it.
const D3DProgramUniform* UniformOf(int index) {
    const ShaderRecord* active = State().active;
    if (index < 0 || !active || !active->program) return nullptr;
    const std::vector<D3DProgramUniform>& uniforms = active->program->Uniforms();
    return static_cast<size_t>(index) < uniforms.size() ? &uniforms[index] : nullptr;
}

// The count is in registers, so the array must hold four values for each. Nothing is clipped to
// the uniform's size here; SetArray does that before calling.
template <typename T>
bool SendRegisters(int index, const T* registers, int count) {
    if (!UniformOf(index) || count <= 0 || !Device()) return false;
    IDirect3DProgram9* program = State().active->program;
    const UINT at = static_cast<UINT>(index), n = static_cast<UINT>(count);
    if constexpr (std::is_same_v<T, float>)
        Device()->SetProgramConstantF(program, at, registers, n);
    else
        Device()->SetProgramConstantI(program, at, registers, n);
    return true;
}

// One register: the first count values and zeros after.
template <typename T>
bool SetOne(int index, int count, const T values[4]) {
    T reg[4] = {};
    // A count of 2 with 5 and 6 sends 5, 6, 0, 0. The clamp keeps a larger count from running past
    // the register.
    std::copy_n(values, std::clamp(count, 0, 4), reg);
    return SendRegisters(index, reg, 1);
}

// The values into registers by the uniform's shape: a vec4 array straight, others in groups of as
// many values as the uniform has components, each group a register of its own.
template <typename T>
bool SetArray(int index, int count, const T* values) {
    const D3DProgramUniform* u = UniformOf(index);
    if (!u || count <= 0 || !values) return false;
    // A whole number of vec4 values already has the register layout and goes out without a copy.
    // Any other count, such as 6, takes the padded path below.
    if (u->columns == 4 && u->rows == 1 && count % 4 == 0)
        return SendRegisters(index, values, std::min(count / 4, u->registerCount));
    // Six values for a vec3 give two registers, a b c 0 and d e f 0. Nine values for a 3 x 3
    // matrix count as one element of three rows and fill three registers. An incomplete last
    // element is rounded up and padded with zeros.
    const int perElement = std::max(u->columns * u->rows, 1);
    const int registers = (count + perElement - 1) / perElement * u->rows;
    std::vector<T> buffer(static_cast<size_t>(registers) * 4);
    const int columns = std::max(u->columns, 1);
    for (int i = 0; i < count && i / columns < registers; ++i)
        buffer[static_cast<size_t>(i / columns) * 4 + i % columns] = values[i];
    // The limit keeps surplus values from spilling into the registers of the uniforms that follow.
    return SendRegisters(index, buffer.data(), std::min(registers, u->registerCount));
}

// The indices come from this record but the setters write to the active shader, so it must be the
// one that is bound. All eight lights are sent each time; a disabled one has its colour multiplied
// to zero, so the shader needs no light count.
void SendLights(const ShaderRecord& record) {
    const LightTable& lights = Light_Table();
    float direction[32], position[32], colour[32];
    for (int i = 0; i < 8; ++i)
        for (int c = 0; c < 4; ++c) {
            direction[i * 4 + c] = lights.lights[i].direction[c];
            position[i * 4 + c] = lights.lights[i].position[c];
            colour[i * 4 + c] = lights.lights[i].colour[c] * lights.lights[i].enabled;
        }
    float ambient[4];
    // The lowest byte becomes the first component: 0x00FF8000 gives 0, about 0.502, 1 and 0.
    for (int c = 0; c < 4; ++c)
        ambient[c] = static_cast<float>((lights.ambient >> (8 * c)) & 0xFF) / 255.0f;
    Shader_SetUniformF(record.ambientColour, 4, ambient);
    Shader_SetUniformFArray(record.lightsDirection, 32, direction);
    Shader_SetUniformFArray(record.lightsColour, 32, colour);
    Shader_SetUniformFArray(record.lightsPosRange, 32, position);
    Shader_SetUniformB(record.lightingEnabled, lights.lighting);
}
} // namespace

ShaderRecord::~ShaderRecord() {
    // The device and the state must let go of the program before it is released, or both would be
    // left with a dangling pointer.
    if (State().active == this) Shader_Bind(nullptr);
    D3D9_SafeRelease(program);
}

bool Shader_LoadAll(const GameChunk& chunk) {
    Shader_FreeAll();
    const uint32_t count = chunk.ListCount(0);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = chunk.ListEntry(0, i);
        // An empty entry takes no place in the table: with entries A, 0, B, the second shader gets
        // index 1. The index equals the table position, which Shader_Get relies on.
        if (!offset) continue;
        auto record = MakeMem<ShaderRecord>();
        ReadEntry(chunk, chunk.At(offset), *record);
        record->index = static_cast<int>(State().table.size());
        ShaderRecord& added = *State().table.emplace_back(std::move(record));
        CheckAttributes(added);
        // Shader_Compile returns false without an error text when a source is empty or there is no
        // device. The text is filled in here because a non-empty error is what marks a shader as
        // unusable in Shader_Bind.
        if (!Shader_Compile(added) && added.error.empty()) {
            DebugConsole->Output("Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                                 added.name ? added.name : "");
            added.error = "Invalid shader";
        }
    }
    return true;
}

ShaderRecord* Shader_Get(int index) {
    const auto& table = State().table;
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[index].get() : nullptr;
}

bool Shader_Exists(int index) {
    return Shader_Get(index) != nullptr;
}

int Shader_Count() {
    return static_cast<int>(State().table.size());
}

// With duplicate names the first in table order is found; records without a name are skipped.
int Shader_Find(const char* name) {
    if (!name) return -1;
    for (const auto& record : State().table)
        if (record->name && std::strcmp(record->name, name) == 0) return record->index;
    return -1;
}

bool Shader_Compile(ShaderRecord& record) {
    const char* vertex = record.VertexSource();
    const char* fragment = record.FragmentSource();
    if (!vertex || !*vertex || !fragment || !*fragment || !Device()) return false;
    std::string log;
    int stage = 0;
    if (FAILED(Device()->CreateProgram(vertex, fragment, &record.program, &log, &stage))) {
        // The error must not stay empty even if the compiler gave no log, as Shader_Bind would
        // then take the shader for a working one.
        record.error = log.empty() ? "Could not build the shader\n" : log;
        record.failedStage = stage;
        const char* name = record.name ? record.name : "";
        if (stage == 0)
            DebugConsole->Output("Error in vertex shader \"%s\":\n\n %s\n", name, record.error.c_str());
        else
            DebugConsole->Output("Error in fragment shader \"%s\"\n\n %s\n", name, record.error.c_str());
        return false;
    }
    // The lookups need the finished program, so they come last. A name the shader does not use
    // gives -1, and the later sends for it do nothing.
    record.baseTexture = Shader_FindSampler(record, "cv_BaseTexture");
    record.matrices = Shader_FindUniform(record, "cv_Matrices");
    record.lightsDirection = Shader_FindUniform(record, "cv_Lights_Direction");
    record.lightsPosRange = Shader_FindUniform(record, "cv_Lights_PosRange");
    record.lightsColour = Shader_FindUniform(record, "cv_Lights_Colour");
    record.ambientColour = Shader_FindUniform(record, "cv_AmbientColour");
    record.lightingEnabled = Shader_FindUniform(record, "cv_LightingEnabled");
    return true;
}

void Shader_FreeAll() {
    ShaderState& state = State();
    // Geometry still in the batch has to be drawn while the programs it was queued for exist.
    if (state.active || state.requested) GraphicsFlush();
    state.requested = nullptr;
    state.dirty = false;
    state.table.clear();
    // The active record's destructor has already unbound it; this call also resets the texture
    // stage and the device's program when no shader was active.
    Shader_Bind(nullptr);
}

void Shader_Request(ShaderRecord* record) {
    ShaderState& state = State();
    state.requested = record;
    // Asking for another shader and then for the active one again clears the flag, so no flush or
    // switch takes place.
    state.dirty = record != state.active;
}

ShaderRecord* Shader_Requested() {
    return State().requested;
}

ShaderRecord* Shader_Active() {
    return State().active;
}

bool Shader_Dirty() {
    return State().dirty;
}

// The flush comes first so that batched geometry is drawn with the old shader. The active record
// is read only after the bind, because a request with an error ends up as no shader at all.
void Shader_Prepare() {
    GraphicsFlush();
    ShaderState& state = State();
    state.dirty = false;
    Shader_Bind(state.requested);
    ShaderRecord* active = state.active;
    if (!active) return;
    Shader_RefreshMatrices();
    SendLights(*active);
}

void Shader_Bind(ShaderRecord* record) {
    ShaderState& state = State();
    if (record && !record->error.empty()) {
        RuntimeErrorState& errors = Error_State();
        // The error state is borrowed to describe the shader to RaiseError, and its three fields
        // are then put back so that a later error is not reported as a shader's.
        const RuntimeErrorState saved = errors;
        errors.eventType = -1;
        errors.shaderName = record->name ? record->name : "";
        errors.fragmentShader = record->failedStage == 1;
        RaiseError("%s", record->error.c_str());
        errors.eventType = saved.eventType;
        errors.shaderName = saved.shaderName;
        errors.fragmentShader = saved.fragmentShader;
        // Drawing goes on without a shader: the texture stage returns to 0 and the device gets no
        // program.
        record = nullptr;
    }
    state.active = record;
    GR_Batch_State().textureStage = record ? record->baseTexture : 0;
    if (Device()) Device()->SetProgram(record ? record->program : nullptr);
}

void Shader_RefreshMatrices() {
    const ShaderRecord* active = State().active;
    if (!active || active->matrices < 0) return;
    const TransformState& t = GR_Transform_State();
    // The order is what the shader's matrix array is indexed by and must not change. The copies
    // lie side by side, so one call sends 5 x 16 floats as 20 registers.
    Matrix4 five[5] = {t.slots[0], t.slots[1], t.slots[2], t.worldView, t.worldViewProjection};
    Shader_SetUniformMatrixArray(active->matrices, 5, &five[0].m[0][0]);
}

int Shader_FindUniform(const ShaderRecord& record, const char* name) {
    if (!record.program || !name) return -1;
    const std::vector<D3DProgramUniform>& uniforms = record.program->Uniforms();
    const std::string underscored = std::string("_") + name;
    // The underscored name is tried against all uniforms before the plain one, so it wins even
    // when the plain name is listed earlier. The result is a position in the program's uniform
    // list, not a register number.
    for (const std::string& wanted : {underscored, std::string(name)})
        for (size_t i = 0; i < uniforms.size(); ++i)
            if (uniforms[i].name == wanted) return static_cast<int>(i);
    return -1;
}

// Returns the uniform's sampler number, not its index, so the result must not be passed to the
// uniform setters.
int Shader_FindSampler(const ShaderRecord& record, const char* name) {
    const int index = Shader_FindUniform(record, name);
    return index < 0 ? -1 : record.program->Uniforms()[index].sampler;
}

bool Shader_SetUniformF(int index, int count, const float values[4]) {
    return SetOne(index, count, values);
}

bool Shader_SetUniformI(int index, int count, const int values[4]) {
    return SetOne(index, count, values);
}

bool Shader_SetUniformB(int index, bool value) {
    const int reg[4] = {value ? 1 : 0, 0, 0, 0};
    return SendRegisters(index, reg, 1);
}

bool Shader_SetUniformFArray(int index, int count, const float* values) {
    return SetArray(index, count, values);
}

bool Shader_SetUniformIArray(int index, int count, const int* values) {
    return SetArray(index, count, values);
}

// Each matrix takes four registers, so values must hold 16 floats for each.
bool Shader_SetUniformMatrixArray(int index, int matrices, const float* values) {
    return matrices > 0 && values && SendRegisters(index, values, 4 * matrices);
}
