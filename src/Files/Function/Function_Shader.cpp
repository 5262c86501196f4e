// The shader builtins: choosing the shader, its uniforms and samplers, and the texture stages.
#include <vector>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_LayerDraw.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"

namespace {
// Script calls choose a shader, look up its uniforms and samplers, set uniform values and bind
// textures, with errors raised through this function. A shader is first only requested;
// Shader_Prepare follows when Shader_Dirty reports something pending, and the uniform setters
// check this too through BeforeSetting. Queued drawing is flushed before a shader, uniform or
// texture changes, so that it still goes out with the old state. Shader_InitFunctions registers
// the rows and lends the same SetShader to layer drawing.
void Report(const char* text) {
    ShowRuntimeError(text, false);
}

// What every setter does first: queued drawing goes out, and a pending request is prepared.
void BeforeSetting() {
    GraphicsFlush();
    if (Shader_Dirty()) Shader_Prepare();
}

// The shader an argument names, or null after "Illegal shader handle".
ShaderRecord* ShaderArgument(const ScriptValue* args) {
    ShaderRecord* record = Shader_Get(GetArgInt32(args, 0));
    if (!record) Report("Illegal shader handle");
    return record;
}

// Requests the shader (none for null) after a flush and prepares it when that changed anything.
void SetShader(ShaderRecord* record) {
    GraphicsFlush();
    Shader_Request(record);
    if (Shader_Dirty()) Shader_Prepare();
}

GRAPHICS_BUILTIN(F_ShaderSet) {
    const int index = GetArgInt32(args, 0);
    ShaderRecord* record = Shader_Get(index);
    // -1 is the accepted way to ask for no shader; another unknown index is an error and leaves
    // the requested shader as it was.
    if (!record && index != -1) return Report("Illegal shader handle");
    SetShader(record);
}

GRAPHICS_BUILTIN(F_ShaderReset) {
    if (argc != 0) return Report("shader_set: Illegal argument count");
    SetShader(nullptr);
}

GRAPHICS_BUILTIN(F_ShaderCurrent) {
    const ShaderRecord* record = Shader_Requested();
    result = MakeReal(record ? record->index : -1);
}

template <int (*find)(const ShaderRecord&, const char*)>
GRAPHICS_BUILTIN(F_ShaderLookup) {
    // Stays -1 when the handle is bad; otherwise the finder's own answer goes to the script
    // unchanged.
    result = MakeReal(-1);
    const ShaderRecord* record = ShaderArgument(args);
    const ArgumentText name(args, 1);
    if (record) result = MakeReal(find(*record, name.Get()));
}

template <typename T>
void SetScalars(int argc, const ScriptValue* args, bool (*set)(int, int, const T*)) {
    BeforeSetting();
    T values[4] = {};
    // argc counts the uniform handle too, so argc 3 means 2 values. At most 4 are taken: with argc
    // 7 there are 6, and the last two are dropped. Places that get no value stay 0.
    const int count = std::min(argc - 1, 4);
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<T>(GetArgReal(args, 1 + i));
    set(GetArgInt32(args, 0), count, values);
}

GRAPHICS_BUILTIN(F_SetUniformI) {
    SetScalars<int>(argc, args, Shader_SetUniformI);
}
GRAPHICS_BUILTIN(F_SetUniformF) {
    SetScalars<float>(argc, args, Shader_SetUniformF);
}

// Row 0 of an array argument as numbers; false after the builtin's message.
template <typename T>
bool ArrayValues(const ScriptValue& value, int minimum, std::vector<T>& out) {
    const int length = Array_RowLength(value);
    // A negative length stands for an argument that is no usable array and must be ruled out
    // before value.arr is read below. The callers pass a minimum of 1 or 16, so an empty row is
    // refused as well.
    if (length < 0) {
        Report("Illegal argument type");
        return false;
    }
    if (length < minimum) {
        Report("Illegal array count");
        return false;
    }
    const ScriptValue* items = value.arr->rows[0].items;
    out.resize(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        out[i] = static_cast<T>(GetArgReal(items, i));
    return true;
}

template <typename T>
void SetArray(const ScriptValue* args, bool (*set)(int, int, const T*)) {
    BeforeSetting();
    std::vector<T> values;
    if (ArrayValues(args[1], 1, values))
        set(GetArgInt32(args, 0), static_cast<int>(values.size()), values.data());
}

GRAPHICS_BUILTIN(F_SetUniformIArray) {
    SetArray<int>(args, Shader_SetUniformIArray);
}
GRAPHICS_BUILTIN(F_SetUniformFArray) {
    SetArray<float>(args, Shader_SetUniformFArray);
}

// The script gives only the uniform handle; the matrix itself comes from slot 2 of the current
// transform state.
GRAPHICS_BUILTIN(F_SetUniformMatrix) {
    BeforeSetting();
    Shader_SetUniformMatrixArray(GetArgInt32(args, 0), 1, &GR_Transform_State().slots[2].m[0][0]);
}

GRAPHICS_BUILTIN(F_SetUniformMatrixArray) {
    BeforeSetting();
    std::vector<float> values;
    // Counts whole matrices of 16 floats: 40 values give 2, and the last 8 are not counted.
    if (ArrayValues(args[1], 16, values))
        Shader_SetUniformMatrixArray(GetArgInt32(args, 0), static_cast<int>(values.size() / 16), values.data());
}

GRAPHICS_BUILTIN(F_IsCompiled) {
    result = MakeReal(0);
    // Compiled means that the record holds no error text. A bad handle answers 0 as well, after
    // its message.
    if (const ShaderRecord* record = ShaderArgument(args)) result = MakeReal(record->error.empty() ? 1 : 0);
}

GRAPHICS_BUILTIN(F_Supported) {
    result = MakeReal(GR_D3D_ShadersSupported() ? 1 : 0);
}

// A texture argument: a live id, a known page entry, or (for a number that is no live id) none.
struct TextureArgument {
    TextureObject* object = nullptr;
    bool unbinds = false; // -1, or an id that names no texture
};
TextureArgument ResolveTexture(const ScriptValue* args, int n) {
    const intptr_t value = GetArgPtrOrNumber(args, n);
    const TextureRef ref = GR_Texture_Resolve(value);
    if (ref.Valid()) return {ref.object, false};
    // There are three outcomes: a texture found above; unbinding, for -1 or an unknown number up
    // to INT32_MAX such as 5000; and neither, for other values such as -2 or an unknown pointer
    // beyond that range.
    return {nullptr, value >= -1 && value <= INT32_MAX};
}

GRAPHICS_BUILTIN(F_TextureSetStage) {
    const int stage = GetArgInt32(args, 0);
    const TextureArgument texture = ResolveTexture(args, 1);
    // A value that is neither leaves the stage as it is; past this point a null object means
    // unbinding.
    if (!texture.object && !texture.unbinds) return;
    GraphicsFlush();
    GR_D3D_SetTexture(stage, texture.object);
}

template <bool width>
GRAPHICS_BUILTIN(F_TexelSize) {
    const TextureObject* object = ResolveTexture(args, 0).object;
    // Without a texture the size is 0 and the answer 1.0, which also avoids dividing by zero. A
    // width of 256 gives 0.00390625.
    const int size = object ? (width ? object->width : object->height) : 0;
    result = MakeReal(size > 0 ? 1.0 / size : 1.0);
}

// The two rows with -1 belong to the functions that work out their number of values from argc.
constexpr BuiltinRow kRows[] = {
    {"shader_set", F_ShaderSet, 1, false},
    {"shader_reset", F_ShaderReset, 0, false},
    {"shader_current", F_ShaderCurrent, 0, false},
    {"shader_get_uniform", F_ShaderLookup<Shader_FindUniform>, 2, false},
    {"shader_get_sampler_index", F_ShaderLookup<Shader_FindSampler>, 2, false},
    {"shader_set_uniform_i", F_SetUniformI, -1, false},
    {"shader_set_uniform_i_array", F_SetUniformIArray, 2, false},
    {"shader_set_uniform_f", F_SetUniformF, -1, false},
    {"shader_set_uniform_f_array", F_SetUniformFArray, 2, false},
    {"shader_set_uniform_matrix", F_SetUniformMatrix, 1, false},
    {"shader_set_uniform_matrix_array", F_SetUniformMatrixArray, 2, false},
    {"shader_is_compiled", F_IsCompiled, 1, false},
    {"shaders_are_supported", F_Supported, 0, false},
    {"texture_set_stage", F_TextureSetStage, 2, false},
    {"texture_get_texel_width", F_TexelSize<true>, 1, false},
    {"texture_get_texel_height", F_TexelSize<false>, 1, false},
};
} // namespace

void Shader_InitFunctions() {
    Function_AddRows(kRows);
    Code_Constant_AssetFinders().shader = Shader_Find;
    GR_Transform_Hooks().shaderMatrices = Shader_RefreshMatrices;
    LayerShaderHooks& layers = Layer_ShaderHooks(); // a layer's shader around its draw
    // Unlike in shader_set, an index for which Shader_Get finds nothing quietly means no shader
    // here, without an error.
    layers.set = [](int32_t shader) { SetShader(Shader_Get(shader)); };
    layers.reset = [] { SetShader(nullptr); };
    layers.active = [] { return Shader_Requested() != nullptr; };
}
