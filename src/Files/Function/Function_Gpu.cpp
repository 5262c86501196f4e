// The GPU state builtins of layer mode: setters and getters over the render-state manager's requested
// values (render-state slots and the sampler slots of 8 stages), the state stack and the whole state
// as a ds_map. Setters answer -1; a wrong argument count is a non-fatal error and changes nothing.
#include <bit>
#include <cstdio>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsMap.h"

namespace {
using RSM = RenderStateManager;
// Bounds every stage loop and check below. ApplyStateEntry writes the highest stage as the
// character '7', so the two must change together.
constexpr int kStages = RSM::kStages;

RSM& States() {
    return GR_RenderStates();
}

// The error is non-fatal and control comes back here, so the caller has to test the answer and
// leave its slots alone on false.
bool CountIs(int argc, int expected, const char* message) {
    if (argc == expected) return true;
    ShowRuntimeError(message, false);
    return false;
}

// The value an argument gives a slot.
enum class Encoding { Int, Bool, Float, Linear, Repeat };
// Every slot holds an int, so each kind of argument is packed into one here. Read is the
// counterpart: a setter's encoding and its getter's reading have to agree.
int Encode(Encoding encoding, const ScriptValue* args, int n) {
    switch (encoding) {
    case Encoding::Int:
        return GetArgInt32(args, n);
    case Encoding::Bool:
        return GetArgBool(args, n) ? 1 : 0;
    case Encoding::Float:
        // The float's bits are kept, not its rounded value: 1.0 is stored as 0x3F800000.
        return std::bit_cast<int>(GetArgFloat(args, n));
    case Encoding::Linear:
        return GetArgBool(args, n) ? 1 : 0;
    case Encoding::Repeat:
        // Inverted: repeat on is stored as 0 and repeat off as 1. The getter tests for 0 to turn
        // it back.
        return GetArgBool(args, n) ? 0 : 1;
    }
    return 0;
}

// Render-state setters of one argument.
struct RenderSetter {
    // The manager's number for the state. The getter rows and kRenderKeys use the same numbers, so
    // a change here has to be made there too.
    int slot;
    Encoding encoding;
    const char* message;
};
// The row is a template argument, so each setting becomes a function of its own with the ordinary
// builtin signature. That is why the rows are constexpr objects at namespace scope.
template <const RenderSetter& row>
GRAPHICS_BUILTIN(F_SetRender) {
    // Set before the count is checked, so a refused call answers -1 as well.
    result = MakeReal(-1);
    if (CountIs(argc, 1, row.message)) States().SetRenderState(row.slot, Encode(row.encoding, args, 0));
}

// Stored as an integer, not reduced to 0 or 1: an argument of 2 stays 2 in the slot, and the Flag
// getter still reports 1.
constexpr RenderSetter kBlendEnable{
    12, Encoding::Int,
    "gpu_set_blendenable() - wrong number of parameters (takes a single true\\false parameter)"};
constexpr RenderSetter kZTestEnable{
    1, Encoding::Int,
    "gpu_set_ztestenable() - wrong number of parameters (takes a single true\\false parameter)"};
constexpr RenderSetter kZFunc{9, Encoding::Int, "gpu_set_zfunc() - should be passed a single parameter"};
// Bool encoding, so the slot receives exactly 0 or 1.
constexpr RenderSetter kZWriteEnable{
    4, Encoding::Bool,
    "gpu_set_zwriteenable() - wrong number of parameters (takes a single true\\false parameter)"};
constexpr RenderSetter kCullMode{8, Encoding::Int,
                                 "gpu_set_cullmode() - should be passed a single parameter"};
constexpr RenderSetter kAlphaTestEnable{
    5, Encoding::Bool,
    "gpu_set_alphatestenable() - wrong number of parameters (takes a single true\\false parameter)"};
constexpr RenderSetter kAlphaTestRef{10, Encoding::Int,
                                     "gpu_set_alphatestref() - should be passed a single parameter"};
constexpr RenderSetter kAlphaTestFunc{11, Encoding::Int,
                                      "gpu_set_alphatestfunc() - should be passed a single parameter"};

// Sampler setters: every stage from one argument, or one stage from (stage, value).
struct SamplerSetter {
    // Some settings cover two sampler slots, which one script value must keep equal: the filter
    // writes slots 0 and 1, the repeat mode 2 and 3.
    int index, secondIndex; // -1: one slot only
    Encoding encoding;
    const char* message;
    const char* extMessage;
    // Defaults to off, so just the one row that needs the range check has to mention it.
    bool anisotropy = false;
};
void SetSampler(const SamplerSetter& row, int stage, int value) {
    States().SetSamplerState(stage, row.index, value);
    if (row.secondIndex >= 0) States().SetSamplerState(stage, row.secondIndex, value);
}
// Rows without the flag pass with any value. With it, 1 and 16 are accepted, while 0 or 17 is
// reported and the caller writes nothing.
bool AnisotropyValid(const SamplerSetter& row, int value) {
    if (!row.anisotropy || (value >= 1 && value <= 16)) return true;
    ErrorConsole->Output("gpu_set_tex_max_aniso() - value must be between 1 and 16\n");
    return false;
}
template <const SamplerSetter& row>
GRAPHICS_BUILTIN(F_SetSampler) {
    result = MakeReal(-1);
    if (!CountIs(argc, 1, row.message)) return;
    // Encoded and checked once before the loop, so either all the stages change or none does.
    const int value = Encode(row.encoding, args, 0);
    if (!AnisotropyValid(row, value)) return;
    for (int stage = 0; stage < kStages; ++stage)
        SetSampler(row, stage, value);
}
template <const SamplerSetter& row>
GRAPHICS_BUILTIN(F_SetSamplerExt) {
    result = MakeReal(-1);
    if (!CountIs(argc, 2, row.extMessage)) return;
    const int stage = GetArgInt32(args, 0), value = Encode(row.encoding, args, 1);
    // A stage outside the range is ignored without a message. The value is tested first, so a bad
    // anisotropy is still reported when the stage is bad too.
    if (!AnisotropyValid(row, value) || stage < 0 || stage >= kStages) return;
    SetSampler(row, stage, value);
}

// Slots 0 and 1 are the ones kSamplerKeys calls magfilter and minfilter.
constexpr SamplerSetter kTexFilter{
    0, 1, Encoding::Linear, "gpu_set_texfilter() - should be passed a single parameter",
    "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)"};
// Slots 2 and 3 are addressu and addressv in kSamplerKeys, so both directions repeat or neither
// does.
constexpr SamplerSetter kTexRepeat{
    2, 3, Encoding::Repeat, "gpu_set_texrepeat() - should be passed a single parameter",
    "gpu_set_texrepeat_ext() - incorrect number of parameters, should be (stage,repeat)"};
constexpr SamplerSetter kMipFilter{
    4, -1, Encoding::Int, "gpu_set_texmipfilter() - should be passed a single parameter",
    "gpu_set_texmipfilter_ext() - incorrect number of parameters, should be (stage,filter)"};
// A float setting: the script's number goes into the slot as its bit pattern, and kGetMipBias must
// read it as a float.
constexpr SamplerSetter kMipBias{
    7, -1, Encoding::Float, "gpu_set_texmipbias() - should be passed a single parameter",
    "gpu_set_texmipbias_ext() - incorrect number of parameters, should be (stage,bias)"};
constexpr SamplerSetter kMinMip{
    5, -1, Encoding::Float, "gpu_set_texminmip() - should be passed a single parameter",
    "gpu_set_texminmip_ext() - incorrect number of parameters, should be (stage,minmip)"};
constexpr SamplerSetter kMaxMip{
    6, -1, Encoding::Float, "gpu_set_texmaxmip() - should be passed a single parameter",
    "gpu_set_texmaxmip_ext() - incorrect number of parameters, should be (stage,maxmip)"};
// The final true turns on the 1 to 16 check, for the all-stages builtin and for the single-stage
// one.
constexpr SamplerSetter kMaxAniso{
    8,
    -1,
    Encoding::Int,
    "gpu_set_texmaxaniso() - should be passed a single parameter",
    "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)",
    true};
constexpr SamplerSetter kMipEnable{
    9, -1, Encoding::Int, "gpu_set_texmipenable() - should be passed a single parameter",
    "gpu_set_texmipenable_ext() - incorrect number of parameters, should be (stage,enable)"};

// Getters: a default, then the slot read as a flag, an unsigned number or a float.
enum class Reading { Flag, Unsigned, Float, IsOne, IsZero };
// Turns a slot's int back into a script number. Flag reduces any non-zero value to 1, whereas
// IsOne and IsZero compare with one exact value, so a slot holding 2 is 1 as Flag and 0 as IsOne.
double Read(Reading reading, int value) {
    switch (reading) {
    case Reading::Flag:
        return value != 0;
    case Reading::Unsigned:
        // Taken as 32 unsigned bits. A colour with alpha 255 has its top bit set and would come
        // out negative as a signed int.
        return UnsignedReal(static_cast<uint32_t>(value));
    case Reading::Float:
        return std::bit_cast<float>(value);
    case Reading::IsOne:
        return value == 1;
    case Reading::IsZero:
        return value == 0;
    }
    return 0;
}
struct RenderGetter {
    int slot;
    Reading reading;
    const char* message;
};
template <const RenderGetter& row>
GRAPHICS_BUILTIN(F_GetRender) {
    // The answer when the count is wrong, after the error has been shown.
    result = MakeReal(0);
    if (CountIs(argc, 0, row.message))
        result = MakeReal(Read(row.reading, States().GetRenderState(row.slot)));
}
constexpr RenderGetter kGetBlendEnable{12, Reading::Flag,
                                       "gpu_get_blendenable() - shouldn't take any arguments"};
constexpr RenderGetter kGetZTestEnable{1, Reading::Flag,
                                       "gpu_get_ztestenable() - shouldn't take any arguments"};
constexpr RenderGetter kGetZFunc{9, Reading::Unsigned, "gpu_get_zfunc() - shouldn't take any arguments"};
constexpr RenderGetter kGetZWriteEnable{4, Reading::Flag,
                                        "gpu_get_zwriteenable() - shouldn't take any arguments"};
constexpr RenderGetter kGetCullMode{8, Reading::Unsigned,
                                    "gpu_get_cullmode() - shouldn't take any arguments"};
// Slots 6 and 7 hold the colour factors, 34 and 35 the alpha factors. SetBlend writes all four, so
// the alpha getters have a current answer even after a plain blend mode.
constexpr RenderGetter kGetBlendSrc{6, Reading::Unsigned,
                                    "gpu_get_blendmode_src() - shouldn't take any arguments"};
constexpr RenderGetter kGetBlendDest{7, Reading::Unsigned,
                                     "gpu_get_blendmode_dest() - shouldn't take any arguments"};
constexpr RenderGetter kGetBlendSrcAlpha{34, Reading::Unsigned,
                                         "gpu_get_blendmode_srcalpha() - shouldn't take any arguments"};
constexpr RenderGetter kGetBlendDestAlpha{35, Reading::Unsigned,
                                          "gpu_get_blendmode_destalpha() - shouldn't take any arguments"};
constexpr RenderGetter kGetAlphaTestEnable{5, Reading::Flag,
                                           "gpu_get_alphatestenable() - shouldn't take any arguments"};
constexpr RenderGetter kGetAlphaTestRef{10, Reading::Unsigned,
                                        "gpu_get_alphatestref() - shouldn't take any arguments"};
constexpr RenderGetter kGetAlphaTestFunc{11, Reading::Unsigned,
                                         "gpu_get_alphatestfunc() - shouldn't take any arguments"};

// One row serves two builtins: the plain one, which reads stage 0, and the _ext one, which takes a
// stage.
struct SamplerGetter {
    int index;
    Reading reading;
    // Answered when the argument count is wrong or the stage is out of range. It is -1 for most
    // settings and 0 for the two on/off ones, filter and repeat.
    double fallback;
    const char* message;
    const char* extMessage;
};
// The range test comes before the manager is asked, so a script's stage number never reaches
// GetSamplerState unchecked.
double ReadSampler(const SamplerGetter& row, int stage) {
    if (stage < 0 || stage >= kStages) return row.fallback;
    return Read(row.reading, States().GetSamplerState(stage, row.index));
}
template <const SamplerGetter& row>
GRAPHICS_BUILTIN(F_GetSampler) {
    result = MakeReal(row.fallback);
    // Stage 0 stands for all of them. After an _ext setter has changed another stage, this answer
    // does not show the difference.
    if (CountIs(argc, 0, row.message)) result = MakeReal(ReadSampler(row, 0));
}
template <const SamplerGetter& row>
GRAPHICS_BUILTIN(F_GetSamplerExt) {
    result = MakeReal(row.fallback);
    if (CountIs(argc, 1, row.extMessage)) result = MakeReal(ReadSampler(row, GetArgInt32(args, 0)));
}
// Looks at slot 0 alone, since the setter writes slots 0 and 1 alike. gpu_set_state can make them
// differ, and then slot 0 decides the answer.
constexpr SamplerGetter kGetTexFilter{
    0, Reading::IsOne, 0, "gpu_get_texfilter() - shouldn't take any arguments",
    "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index"};
// IsZero undoes the inverted encoding of kTexRepeat: a slot of 0 reads as repeat on, 1.
constexpr SamplerGetter kGetTexRepeat{
    2, Reading::IsZero, 0, "gpu_get_texrepeat() - shouldn't take any arguments",
    "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index"};
constexpr SamplerGetter kGetMipFilter{
    4, Reading::Unsigned, -1, "gpu_get_texmipfilter() - shouldn't take any arguments",
    "gpu_get_texmipfilter_ext() - incorrect number of parameters, should take stage index"};
constexpr SamplerGetter kGetMipBias{
    7, Reading::Float, -1, "gpu_get_texmipbias() - shouldn't take any parameters",
    "gpu_get_texmipbias_ext() - incorrect number of parameters, should take stage index"};
constexpr SamplerGetter kGetMinMip{
    5, Reading::Float, -1, "gpu_get_texminmip() - shouldn't take any parameters",
    "gpu_get_texminmip_ext() - incorrect number of parameters, should take stage index"};
constexpr SamplerGetter kGetMaxMip{6, Reading::Float, -1,
                                   "gpu_get_texmaxmip() - shouldn't take any parameters",
                                   "gpu_get_texmaxmip_ext() - should take stage index"};
constexpr SamplerGetter kGetMaxAniso{8, Reading::Unsigned, -1,
                                     "gpu_get_texmaxaniso() - shouldn't take any parameters",
                                     "gpu_get_texmaxaniso_ext() - should take stage index"};
constexpr SamplerGetter kGetMipEnable{9, Reading::Unsigned, -1,
                                      "gpu_get_texmipenable() - shouldn't take any parameters",
                                      "gpu_get_texmipenable_ext() - should take stage index"};

// The values of a call: its arguments, or the elements of one array argument; false when the array
// holds fewer than `least` or (when `exact`) not exactly `least`.
struct Values {
    // Four is the largest count a caller asks for; `least` must not exceed it. Elements that are
    // not filled stay 0.
    double v[4] = {};
    // Needs at least one argument, as it looks at args[0]. A single non-array argument must be
    // turned away beforehand when `least` is above 1, or the loop would read past the arguments;
    // ReadValues does this.
    bool Fill(int argc, const ScriptValue* args, int least, bool exact) {
        if (argc > 1 || args[0].Kind() != VALUE_ARRAY) {
            for (int n = 0; n < least; ++n)
                v[n] = GetArgReal(args, n);
            return true;
        }
        const int length = Array_RowLength(args[0]);
        // With least 2 and exact false, an array of 3 is accepted and its first two elements are
        // used. With least 4 and exact true, an array of 5 is refused.
        if (length < least || (exact && length != least)) return false;
        // Each element is a script value of its own, so it is read as argument 0 of a one-element
        // list.
        for (int n = 0; n < least; ++n)
            v[n] = GetArgReal(Array_GetElementForRead(args[0], n), 0);
        return true;
    }
};
// Either `count` arguments or one array, as the setter reads them.
bool ReadValues(Values& values, int argc, const ScriptValue* args, int count, bool exact,
                const char* countMessage, const char* arrayMessage) {
    // One argument is let through whatever the count, because it may be the array form.
    if (argc != count && argc != 1) {
        ShowRuntimeError(countMessage, false);
        return false;
    }
    // A lone number is neither the list nor the array. It has to stop here, before Fill takes the
    // path that reads `count` arguments.
    if (argc == 1 && args[0].Kind() != VALUE_ARRAY && count > 1) {
        ShowRuntimeError(arrayMessage, false);
        return false;
    }
    if (!values.Fill(argc, args, count, exact)) {
        ShowRuntimeError(arrayMessage, false);
        return false;
    }
    return true;
}
// Goes through 64 bits so that unsigned 32-bit values survive: 4294967295 does not fit an int
// directly, but cut down from int64_t it keeps its low 32 bits and becomes -1.
int AsInt(double value) {
    return static_cast<int>(static_cast<int64_t>(value));
}

GRAPHICS_BUILTIN(F_SetFog) {
    result = MakeReal(-1);
    Values a;
    if (!ReadValues(a, argc, args, 4, true,
                    "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))",
                    "gpu_set_fog() - invalid array (must be 4 values)"))
        return;
    const int enable = AsInt(a.v[0]);
    States().SetRenderState(13, enable);
    // Turning fog off changes the enable slot alone. Colour, start and end keep their values, and
    // gpu_get_fog still returns them.
    if (enable == 0) return;
    States().SetRenderState(15, static_cast<int>(Colour_ToARGB(static_cast<uint32_t>(AsInt(a.v[1])), 255)));
    // Start and end are float slots, stored as bits in the same way as Encoding::Float and marked
    // as float in kRenderKeys.
    States().SetRenderState(17, std::bit_cast<int>(static_cast<float>(a.v[2])));
    States().SetRenderState(18, std::bit_cast<int>(static_cast<float>(a.v[3])));
}

// Answers an array in the order enable, colour, start, end. The enable slot is reduced to 0 or 1
// and the colour is given as the slot holds it.
GRAPHICS_BUILTIN(F_GetFog) {
    const double values[4] = {static_cast<double>(States().GetRenderState(13) != 0),
                              Read(Reading::Unsigned, States().GetRenderState(15)),
                              Read(Reading::Float, States().GetRenderState(17)),
                              Read(Reading::Float, States().GetRenderState(18))};
    Array_FromReals(result, values, 4);
}

// The single path by which the blend mode builtins write. All five slots change together, so
// factors from an earlier separate-alpha mode cannot linger behind a simple one.
void SetBlend(int source, int destination, int sourceAlpha, int destinationAlpha, bool separate) {
    RSM& s = States();
    s.SetRenderState(6, source);
    s.SetRenderState(7, destination);
    s.SetRenderState(34, sourceAlpha);
    s.SetRenderState(35, destinationAlpha);
    s.SetRenderState(33, separate);
}

GRAPHICS_BUILTIN(F_SetBlendMode) {
    result = MakeReal(-1);
    if (!CountIs(argc, 1, "gpu_set_blendmode() - should be passed a single parameter")) return;
    // Source and destination factor, indexed by mode. F_GetBlendMode searches an identical table,
    // so both must be edited together for a mode to read back as it was set.
    static constexpr int kModes[4][2] = {{5, 6}, {5, 2}, {5, 4}, {1, 4}};
    const int mode = GetArgInt32(args, 0);
    // Everything outside 1 to 3 falls back to mode 0: mode 2 picks {5, 4}, while 7 or -1 picks {5,
    // 6}.
    const int* pair = kModes[mode >= 1 && mode <= 3 ? mode : 0];
    SetBlend(pair[0], pair[1], pair[0], pair[1], false);
}

GRAPHICS_BUILTIN(F_SetBlendModeExt) {
    result = MakeReal(-1);
    Values a;
    // Not exact: a longer array is accepted and its first two elements are used. The colour
    // factors then serve for alpha as well.
    if (!ReadValues(a, argc, args, 2, false, "gpu_set_blendmode_ext() - should be passed two parameters",
                    "gpu_set_blendmode_ext() - invalid array (must be 2 values)"))
        return;
    SetBlend(AsInt(a.v[0]), AsInt(a.v[1]), AsInt(a.v[0]), AsInt(a.v[1]), false);
}

GRAPHICS_BUILTIN(F_SetBlendModeExtSepAlpha) {
    result = MakeReal(-1);
    Values a;
    if (!ReadValues(a, argc, args, 4, true,
                    "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters",
                    "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)"))
        return;
    // The separate flag is set even when both pairs happen to be equal.
    SetBlend(AsInt(a.v[0]), AsInt(a.v[1]), AsInt(a.v[2]), AsInt(a.v[3]), true);
}

GRAPHICS_BUILTIN(F_SetColourWriteEnable) {
    result = MakeReal(-1);
    Values a;
    if (!ReadValues(a, argc, args, 4, true, "gpu_set_colourwriteenable() - should be passed four parameters",
                    "gpu_set_colourwriteenable() - invalid array (must be 4 values)"))
        return;
    int mask = 0;
    // Argument n becomes bit n, and any non-zero number sets it: (1, 1, 1, 0) gives 1 + 2 + 4 = 7.
    for (int n = 0; n < 4; ++n)
        if (a.v[n] != 0) mask |= 1 << n;
    States().SetRenderState(24, mask);
}

GRAPHICS_BUILTIN(F_GetColourWriteEnable) {
    result = MakeReal(0);
    if (!CountIs(argc, 0, "gpu_get_colorwriteenable_r() - shouldn't take any arguments")) return;
    const int mask = States().GetRenderState(24);
    // Unpacks the bits in the order the setter takes them, so a mask of 7 gives 1, 1, 1, 0.
    const double values[4] = {double(mask & 1), double(mask >> 1 & 1), double(mask >> 2 & 1),
                              double(mask >> 3 & 1)};
    Array_FromReals(result, values, 4);
}

// Compares the factors and not the separate flag in slot 33, so a separate-alpha mode with two
// equal pairs still counts as simple.
bool BlendIsSimple() {
    const RSM& s = States();
    return s.GetRenderState(6) == s.GetRenderState(34) && s.GetRenderState(7) == s.GetRenderState(35);
}

// Finds the mode by its factors, as no slot stores the mode itself. The answer stays -1 when the
// alpha pair differs from the colour pair or the pair is not in the table.
GRAPHICS_BUILTIN(F_GetBlendMode) {
    result = MakeReal(-1);
    if (!CountIs(argc, 0, "gpu_get_blendmode() - shouldn't take any arguments") || !BlendIsSimple()) return;
    static constexpr int kModes[4][2] = {{5, 6}, {5, 2}, {5, 4}, {1, 4}};
    // The four pairs are distinct, so at most one matches: source 5 with destination 2 gives mode
    // 1.
    for (int mode = 0; mode < 4; ++mode)
        if (States().GetRenderState(6) == kModes[mode][0] && States().GetRenderState(7) == kModes[mode][1])
            result = MakeReal(mode);
}

// The blend slots as an array: source and destination, and with `alpha` their alpha pair.
void BlendArray(ScriptValue& result, bool alpha) {
    const RSM& s = States();
    // All four are read in any case; the length passed below decides whether the script sees two
    // or four.
    const double values[4] = {
        Read(Reading::Unsigned, s.GetRenderState(6)), Read(Reading::Unsigned, s.GetRenderState(7)),
        Read(Reading::Unsigned, s.GetRenderState(34)), Read(Reading::Unsigned, s.GetRenderState(35))};
    Array_FromReals(result, values, alpha ? 4 : 2);
}

GRAPHICS_BUILTIN(F_GetBlendModeExt) {
    result = MakeReal(-1);
    if (CountIs(argc, 0, "gpu_get_blendmode_ext() - shouldn't take any arguments")) BlendArray(result, false);
}

GRAPHICS_BUILTIN(F_GetBlendModeExtSepAlpha) {
    result = MakeReal(-1);
    if (CountIs(argc, 0, "gpu_get_blendmode_ext_sepalpha() - shouldn't take any arguments"))
        BlendArray(result, true);
}

// Saving and restoring are left wholly to the manager. Nothing here counts the depth, so a pop
// without a matching push is for the manager to deal with.
GRAPHICS_BUILTIN(F_PushState) {
    States().Push();
}

GRAPHICS_BUILTIN(F_PopState) {
    States().Pop();
}

// The keys of "gpu_get_state" and "gpu_set_state", in their order.
struct StateKey {
    const char* name;
    int index;
    // Must agree with how the setters store the slot. A float slot marked false would be exported
    // as the integer value of its bits.
    bool isFloat;
};
// gpu_get_state and gpu_set_state see just the slots listed here and in kSamplerKeys. A new
// setting needs a row to be carried over in the map.
constexpr StateKey kRenderKeys[] = {
    {"blendenable", 12, false},    {"ztestenable", 1, false},     {"zfunc", 9, false},
    {"zwriteenable", 4, false},    {"fogenable", 13, false},      {"fogcolor", 15, false},
    {"fogstart", 17, true},        {"fogend", 18, true},          {"cullmode", 8, false},
    {"srcblend", 6, false},        {"destblend", 7, false},       {"srcblendalpha", 34, false},
    {"destblendalpha", 35, false}, {"sepalphaenable", 33, false}, {"colorwriteenable", 24, false},
    {"alphatestenable", 5, false}, {"alphatestref", 10, false},   {"alphatestfunc", 11, false},
};
// These are prefixes, completed by a stage digit. None is the start of another, so the first match
// in ApplyStateEntry is the only possible one; a new name must keep to that.
constexpr StateKey kSamplerKeys[] = {
    {"magfilter", 0, false}, {"minfilter", 1, false}, {"mipfilter", 4, false}, {"addressu", 2, false},
    {"addressv", 3, false},  {"mipmip", 5, true},     {"maxmip", 6, true},     {"mipbias", 7, true},
    {"maxaniso", 8, false},  {"mipenable", 9, false},
};

double StateValue(const StateKey& key, int value) {
    return Read(key.isFloat ? Reading::Float : Reading::Unsigned, value);
}

GRAPHICS_BUILTIN(F_GetState) {
    result = MakeReal(-1);
    // Held until the function returns, so the map is looked up and filled under one lock.
    const DSLock lock;
    // The map is not destroyed here. Its index goes back to the script, which then has the map to
    // look after.
    const int index = DsMap_CreateWithValues(nullptr, 0);
    CDS_Map* map = DS_GetMap(index);
    if (!map) return;
    for (const StateKey& key : kRenderKeys)
        map->AddEntry(key.name, StateValue(key, States().GetRenderState(key.index)), nullptr);
    // One entry for each setting and stage, from "magfilter0" to "mipenable7". With 18 render
    // states and 10 settings on 8 stages the map holds 98 entries.
    for (const StateKey& key : kSamplerKeys)
        for (int stage = 0; stage < kStages; ++stage) {
            // Roomy enough for the longest prefix and its digit; snprintf would cut a longer name
            // short rather than overrun.
            char name[32];
            std::snprintf(name, sizeof name, "%s%d", key.name, stage);
            map->AddEntry(name, StateValue(key, States().GetSamplerState(stage, key.index)), nullptr);
        }
    result = MakeReal(index);
}

// The reverse of StateValue: a float key's number goes back to its bit pattern, so 0.5 becomes
// 0x3F000000, and other numbers go through AsInt to keep all 32 bits.
int SlotValue(const StateKey& key, const ScriptValue& value) {
    const double number = GetArgReal(&value, 0);
    return key.isFloat ? std::bit_cast<int>(static_cast<float>(number)) : AsInt(number);
}

// One map entry: a render-state name, or a sampler prefix followed by a stage 0..7 (no digits: 0).
// Keys that are not strings, name nothing or give another stage are passed over.
void ApplyStateEntry(const DsMapEntry& entry) {
    const char* name = Value_GetStringText(entry.key);
    if (entry.key.Kind() != VALUE_STRING || !name) return;
    // Render-state names have to match in full, so "zfunc1" sets nothing here and finds no sampler
    // prefix either.
    for (const StateKey& key : kRenderKeys)
        if (std::strcmp(name, key.name) == 0) {
            States().SetRenderState(key.index, SlotValue(key, entry.value));
            return;
        }
    for (const StateKey& key : kSamplerKeys) {
        const size_t prefix = std::strlen(key.name);
        if (std::strncmp(name, key.name, prefix) != 0) continue;
        // What follows the prefix: empty for "magfilter", "3" for "magfilter3".
        const char* digits = name + prefix;
        int stage = 0;
        if (*digits) {
            // Exactly one digit is allowed: "magfilter3" means stage 3, while "magfilter8" and
            // "magfilter12" are dropped. Returning is enough, since no other prefix can match the
            // same name.
            if (digits[1] != '\0' || *digits < '0' || *digits > '7') return;
            stage = *digits - '0';
        }
        // A name without a digit sets stage 0 alone, unlike the plain sampler setters, which write
        // all the stages.
        States().SetSamplerState(stage, key.index, SlotValue(key, entry.value));
        return;
    }
}

GRAPHICS_BUILTIN(F_SetState) {
    result = MakeReal(-1);
    if (!CountIs(argc, 1, "gpu_set_state() - wrong number of arguments - should take ds_map")) return;
    // Kept for the whole walk, because the keys and entries used below point into the map.
    const DSLock lock;
    const CDS_Map* map = DS_GetMap(GetArgInt32(args, 0));
    if (!map) {
        ShowRuntimeError("gpu_set_state() - ds_map index is invalid", false);
        return;
    }
    // The walk yields keys, so each entry is looked up by its key. Only the slots named in the map
    // change, so a map holding just "cullmode" leaves the rest of the state alone.
    for (const ScriptValue* key = map->FindFirst(); key; key = map->FindNext(*key))
        if (const DsMapEntry* entry = map->Find(*key)) ApplyStateEntry(*entry);
}

// The third column is the argument count. It is -1 for the builtins that take either a list or one
// array and check the count themselves through ReadValues. Several names share a function, such as
// the two spellings of colour and the texfilter and tex_filter forms.
constexpr BuiltinRow kGpu[] = {
    {"gpu_set_blendenable", F_SetRender<kBlendEnable>, 1, true},
    {"gpu_set_ztestenable", F_SetRender<kZTestEnable>, 1, true},
    {"gpu_set_zfunc", F_SetRender<kZFunc>, 1, true},
    {"gpu_set_cullmode", F_SetRender<kCullMode>, 1, true},
    {"gpu_set_blendmode", F_SetBlendMode, 1, true},
    {"gpu_set_blendmode_ext", F_SetBlendModeExt, -1, true},
    {"gpu_set_blendmode_ext_sepalpha", F_SetBlendModeExtSepAlpha, -1, true},
    {"gpu_set_colorwriteenable", F_SetColourWriteEnable, -1, true},
    {"gpu_set_colourwriteenable", F_SetColourWriteEnable, -1, true},
    {"gpu_set_alphatestenable", F_SetRender<kAlphaTestEnable>, 1, true},
    {"gpu_set_alphatestref", F_SetRender<kAlphaTestRef>, 1, true},
    {"gpu_set_alphatestfunc", F_SetRender<kAlphaTestFunc>, 1, true},
    {"gpu_set_texfilter", F_SetSampler<kTexFilter>, 1, true},
    {"gpu_set_tex_filter", F_SetSampler<kTexFilter>, 1, true},
    {"gpu_set_texfilter_ext", F_SetSamplerExt<kTexFilter>, 2, true},
    {"gpu_set_tex_filter_ext", F_SetSamplerExt<kTexFilter>, 2, true},
    {"gpu_set_texrepeat", F_SetSampler<kTexRepeat>, 1, true},
    {"gpu_set_tex_repeat", F_SetSampler<kTexRepeat>, 1, true},
    {"gpu_set_texrepeat_ext", F_SetSamplerExt<kTexRepeat>, 2, true},
    {"gpu_set_tex_repeat_ext", F_SetSamplerExt<kTexRepeat>, 2, true},
    {"gpu_set_tex_mip_filter", F_SetSampler<kMipFilter>, 1, true},
    {"gpu_set_tex_mip_filter_ext", F_SetSamplerExt<kMipFilter>, 2, true},
    {"gpu_set_tex_mip_bias", F_SetSampler<kMipBias>, 1, true},
    {"gpu_set_tex_mip_bias_ext", F_SetSamplerExt<kMipBias>, 2, true},
    {"gpu_set_tex_min_mip", F_SetSampler<kMinMip>, 1, true},
    {"gpu_set_tex_min_mip_ext", F_SetSamplerExt<kMinMip>, 2, true},
    {"gpu_set_tex_max_mip", F_SetSampler<kMaxMip>, 1, true},
    {"gpu_set_tex_max_mip_ext", F_SetSamplerExt<kMaxMip>, 2, true},
    {"gpu_set_tex_max_aniso", F_SetSampler<kMaxAniso>, 1, true},
    {"gpu_set_tex_max_aniso_ext", F_SetSamplerExt<kMaxAniso>, 2, true},
    {"gpu_set_tex_mip_enable", F_SetSampler<kMipEnable>, 1, true},
    {"gpu_set_tex_mip_enable_ext", F_SetSamplerExt<kMipEnable>, 2, true},
    {"gpu_get_blendenable", F_GetRender<kGetBlendEnable>, 0, true},
    {"gpu_get_ztestenable", F_GetRender<kGetZTestEnable>, 0, true},
    {"gpu_get_zfunc", F_GetRender<kGetZFunc>, 0, true},
    {"gpu_get_cullmode", F_GetRender<kGetCullMode>, 0, true},
    {"gpu_get_blendmode", F_GetBlendMode, 0, true},
    {"gpu_get_blendmode_ext", F_GetBlendModeExt, 0, true},
    {"gpu_get_blendmode_ext_sepalpha", F_GetBlendModeExtSepAlpha, 0, true},
    {"gpu_get_blendmode_src", F_GetRender<kGetBlendSrc>, 0, true},
    {"gpu_get_blendmode_dest", F_GetRender<kGetBlendDest>, 0, true},
    {"gpu_get_blendmode_srcalpha", F_GetRender<kGetBlendSrcAlpha>, 0, true},
    {"gpu_get_blendmode_destalpha", F_GetRender<kGetBlendDestAlpha>, 0, true},
    {"gpu_get_colorwriteenable", F_GetColourWriteEnable, 0, true},
    {"gpu_get_colourwriteenable", F_GetColourWriteEnable, 0, true},
    {"gpu_get_alphatestenable", F_GetRender<kGetAlphaTestEnable>, 0, true},
    {"gpu_get_alphatestref", F_GetRender<kGetAlphaTestRef>, 0, true},
    {"gpu_get_alphatestfunc", F_GetRender<kGetAlphaTestFunc>, 0, true},
    {"gpu_get_texfilter", F_GetSampler<kGetTexFilter>, 0, true},
    {"gpu_get_tex_filter", F_GetSampler<kGetTexFilter>, 0, true},
    {"gpu_get_texfilter_ext", F_GetSamplerExt<kGetTexFilter>, 1, true},
    {"gpu_get_tex_filter_ext", F_GetSamplerExt<kGetTexFilter>, 1, true},
    {"gpu_get_texrepeat", F_GetSampler<kGetTexRepeat>, 0, true},
    {"gpu_get_tex_repeat", F_GetSampler<kGetTexRepeat>, 0, true},
    {"gpu_get_texrepeat_ext", F_GetSamplerExt<kGetTexRepeat>, 1, true},
    {"gpu_get_tex_repeat_ext", F_GetSamplerExt<kGetTexRepeat>, 1, true},
    {"gpu_get_tex_mip_filter", F_GetSampler<kGetMipFilter>, 0, true},
    {"gpu_get_tex_mip_filter_ext", F_GetSamplerExt<kGetMipFilter>, 1, true},
    {"gpu_get_tex_mip_bias", F_GetSampler<kGetMipBias>, 0, true},
    {"gpu_get_tex_mip_bias_ext", F_GetSamplerExt<kGetMipBias>, 1, true},
    {"gpu_get_tex_min_mip", F_GetSampler<kGetMinMip>, 0, true},
    {"gpu_get_tex_min_mip_ext", F_GetSamplerExt<kGetMinMip>, 1, true},
    {"gpu_get_tex_max_mip", F_GetSampler<kGetMaxMip>, 0, true},
    {"gpu_get_tex_max_mip_ext", F_GetSamplerExt<kGetMaxMip>, 1, true},
    {"gpu_get_tex_max_aniso", F_GetSampler<kGetMaxAniso>, 0, true},
    {"gpu_get_tex_max_aniso_ext", F_GetSamplerExt<kGetMaxAniso>, 1, true},
    {"gpu_get_tex_mip_enable", F_GetSampler<kGetMipEnable>, 0, true},
    {"gpu_get_tex_mip_enable_ext", F_GetSamplerExt<kGetMipEnable>, 1, true},
    {"gpu_set_zwriteenable", F_SetRender<kZWriteEnable>, 1, true},
    {"gpu_get_zwriteenable", F_GetRender<kGetZWriteEnable>, 0, true},
    {"gpu_set_fog", F_SetFog, -1, true},
    {"gpu_get_fog", F_GetFog, 0, true},
    {"gpu_push_state", F_PushState, 0, true},
    {"gpu_pop_state", F_PopState, 0, true},
    {"gpu_get_state", F_GetState, 0, true},
    {"gpu_set_state", F_SetState, 1, true},
};
} // namespace

// The table is local to this source, so this call is the way its builtins become known to scripts.
void D3D_AddGpuFunctions() {
    Function_AddRows(kGpu);
}
