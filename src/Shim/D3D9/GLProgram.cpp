/*
 * Turns a pair of GLSL texts into a linked program and feeds its uniforms. Build passes each text
 * through Wrap and CompileStage, binds the attribute names to fixed locations, links, and lets
 * Reflect list the active uniforms and give samplers their texture units. An index into that list
 * is what Upload takes, so uniforms_ and locations_ must stay parallel. Upload repacks four-wide
 * registers into the tight arrays OpenGL expects. Uploads and ApplyDeviceUniforms write to the
 * program in use, so this one must be current.
 */
#include "Shim/D3D9/GLProgram.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The one attribute table: the names game shaders declare and the locations the vertex layouts
// feed. Usages with no location here (point size, tessellation factor, transformed position, fog,
// depth, sample, and indices past the ones named) reach no attribute.
struct AttributeName {
    const char* name;
    GLuint location;
};
// Must agree with GL_AttributeLocation, which maps the vertex data to the same numbers: texture
// coordinate 3 gives 3 + 3 = 6 there and cv_TexCoord3 is 6 here. cv_TexCoord and cv_TexCoord0 are
// two spellings of location 2. Locations 0 to 15 use up the sixteen attributes OpenGL guarantees.
constexpr AttributeName kAttributes[] = {
    {"cv_Position", 0},      {"cv_Colour", 1},        {"cv_TexCoord", 2},      {"cv_TexCoord0", 2},
    {"cv_Normal", 3},        {"cv_TexCoord1", 4},     {"cv_TexCoord2", 5},     {"cv_TexCoord3", 6},
    {"cv_TexCoord4", 7},     {"cv_TexCoord5", 8},     {"cv_TexCoord6", 9},     {"cv_TexCoord7", 10},
    {"cv_Colour1", 11},      {"cv_BlendWeight", 12},  {"cv_BlendIndices", 13}, {"cv_Tangent", 14},
    {"cv_Binormal", 15},
};

// The version of the first directive line ("#version N ..."), 0 without one, and where that line
// lies in the text.
struct VersionLine {
    int version = 0;
    size_t begin = 0, end = 0;
};
// Walks the text line by line and stops at the first line whose first non-blank characters are
// "#version". For "// x\n  #version 330 core\n" it gives 330, with begin at the '#' and end at the
// newline, so that the indentation and the newline stay outside the range.
VersionLine FindVersion(const std::string& source) {
    for (size_t at = 0; at < source.size();) {
        // A last line without a newline makes find return npos, which min turns into the end of
        // the text.
        const size_t end = std::min(source.find('\n', at), source.size());
        const size_t first = source.find_first_not_of(" \t\r", at);
        // On a blank line, first lands on the newline or beyond, so it is not below end and the
        // line is skipped.
        if (first < end && source.compare(first, 8, "#version") == 0)
            return {std::atoi(source.c_str() + first + 8), first, end};
        at = end + 1;
    }
    return {};
}

// Lets the older dialect compile as 330 core by renaming its keywords and texture functions in the
// preprocessor.
constexpr const char* kOldVertex = "#version 330 core\n"
                                   "#define attribute in\n"
                                   "#define varying out\n"
                                   "#define texture2D texture\n"
                                   "#define texture2DLod textureLod\n";
// Core GLSL 3.30 has no gl_FragColor, so writes to it go to a declared output, which the alpha
// test then reads back.
constexpr const char* kOldFragment = "#version 330 core\n"
                                     "#define varying in\n"
                                     "#define texture2D texture\n"
                                     "#define texture2DProj textureProj\n"
                                     "#define texture2DLod textureLod\n"
                                     "#define textureCube texture\n"
                                     "#define gl_FragColor cv_DeviceFragColour\n"
                                     "out vec4 cv_DeviceFragColour;\n";
// Runs after the game's code, which by then is named cv_DeviceMain; the #undef lets the real main
// be defined. The y and z parts of cv_DevicePixel are multiplied by w so that they are still plain
// offsets after the perspective divide. The depth remap takes z = 0 to -w and z = w to w, that is,
// 0..1 to OpenGL's -1..1. The leading newline ends a source whose last line has none.
constexpr const char* kVertexTail = "\n#undef main\n"
                                    "uniform vec3 cv_DevicePixel;\n"
                                    "void main() {\n"
                                    "    cv_DeviceMain();\n"
                                    "    gl_Position.y *= cv_DevicePixel.x;\n"
                                    "    gl_Position.xy += cv_DevicePixel.yz * gl_Position.w;\n"
                                    "#if CV_DEVICE_DEPTH_REMAP\n"
                                    "    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n"
                                    "#endif\n"
                                    "}\n";
// Alpha is rounded to 0..255 before the comparison: 0.5 gives int(127.5 + 0.5) = 128, so with
// reference 128 function 7 keeps the fragment and function 5 discards it. Function 1 matches no
// clause and so discards everything.
constexpr const char* kAlphaTestTail =
    "\n#undef main\n"
    "uniform int cv_DeviceAlphaFunc;\n"
    "uniform int cv_DeviceAlphaRef;\n"
    "void main() {\n"
    "    cv_DeviceMain();\n"
    "    int a = int(cv_DeviceFragColour.a * 255.0 + 0.5), r = cv_DeviceAlphaRef, f = cv_DeviceAlphaFunc;\n"
    "    if (!(f == 8 || (f == 2 && a < r) || (f == 3 && a == r) || (f == 4 && a <= r) ||\n"
    "          (f == 5 && a > r) || (f == 6 && a != r) || (f == 7 && a >= r))) discard;\n"
    "}\n";

// The text the driver compiles: the game's source (its version line blanked, its line numbers
// kept) inside the device's wrapper.
std::string Wrap(const char* text, bool vertex, bool depthRemap) {
    // A null text becomes an empty body; the tail then calls a cv_DeviceMain that nobody defined,
    // and the stage fails to compile.
    std::string body = text ? text : "";
    const VersionLine version = FindVersion(body);
    // Sources from 330 up keep their own version and get no renaming prelude; older ones, and
    // those without a version line, are compiled as 330 core.
    const bool modern = version.version >= 330;
    std::string out;
    if (modern) {
        // GLSL accepts nothing but blanks and comments before #version, so the line moves above
        // the wrapper's defines.
        out = body.substr(version.begin, version.end - version.begin) + "\n";
        // The newline after the directive stays, so the lines below keep their numbers.
        body.replace(version.begin, version.end - version.begin, "");
    } else {
        if (version.end > version.begin) body.replace(version.begin, version.end - version.begin, "");
        out = vertex ? kOldVertex : kOldFragment;
    }
    // A modern fragment shader declares its own outputs and keeps its own main: the alpha test
    // reads cv_DeviceFragColour, which the old prelude alone declares.
    const bool wrapped = vertex || !modern;
    // Defined as 0 as well, because GLSL's #if does not take an undefined name for 0.
    if (vertex) out += depthRemap ? "#define CV_DEVICE_DEPTH_REMAP 1\n" : "#define CV_DEVICE_DEPTH_REMAP 0\n";
    if (wrapped) out += "#define main cv_DeviceMain\n";
    // Restarts the count after the prelude, so line numbers in the driver's log are those of the
    // game's source.
    out += "#line 1\n" + body;
    if (wrapped) out += vertex ? kVertexTail : kAlphaTestTail;
    return out;
}

std::string InfoLog(GLuint object, bool program) {
    GLApi& gl = GL();
    GLint length = 0;
    (program ? gl.GetProgramiv : gl.GetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator and is 0 when there is no log; one character at
    // least keeps the string a valid buffer.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    (program ? gl.GetProgramInfoLog : gl.GetShaderInfoLog)(object, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

// A compiled stage, or 0 with its log.
GLuint CompileStage(GLenum kind, const std::string& source, std::string& log) {
    GLApi& gl = GL();
    const GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // On success the log is left untouched, so warnings are not reported.
    if (ok) return shader;
    log = InfoLog(shader, false);
    // The log must be fetched before the shader is deleted.
    gl.DeleteShader(shader);
    return 0;
}

struct TypeShape {
    GLenum type;
    D3DProgramValue value;
    int columns, rows;
};
// Columns are the components used from a register and rows the registers one element takes: a mat3
// has 3 and 3, so an array of two spans 6 registers.
constexpr TypeShape kShapes[] = {
    {GL_FLOAT, D3DProgramValue::Float, 1, 1},      {GL_FLOAT_VEC2, D3DProgramValue::Float, 2, 1},
    {GL_FLOAT_VEC3, D3DProgramValue::Float, 3, 1}, {GL_FLOAT_VEC4, D3DProgramValue::Float, 4, 1},
    {GL_INT, D3DProgramValue::Int, 1, 1},          {GL_INT_VEC2, D3DProgramValue::Int, 2, 1},
    {GL_INT_VEC3, D3DProgramValue::Int, 3, 1},     {GL_INT_VEC4, D3DProgramValue::Int, 4, 1},
    {GL_BOOL, D3DProgramValue::Bool, 1, 1},        {GL_BOOL_VEC2, D3DProgramValue::Bool, 2, 1},
    {GL_BOOL_VEC3, D3DProgramValue::Bool, 3, 1},   {GL_BOOL_VEC4, D3DProgramValue::Bool, 4, 1},
    {GL_FLOAT_MAT2, D3DProgramValue::Float, 2, 2}, {GL_FLOAT_MAT3, D3DProgramValue::Float, 3, 3},
    {GL_FLOAT_MAT4, D3DProgramValue::Float, 4, 4}, {GL_SAMPLER_2D, D3DProgramValue::Sampler, 1, 1},
    {GL_SAMPLER_3D, D3DProgramValue::Sampler, 1, 1}, {GL_SAMPLER_CUBE, D3DProgramValue::Sampler, 1, 1},
};
TypeShape ShapeOf(GLenum type) {
    for (const TypeShape& shape : kShapes)
        if (shape.type == type) return shape;
    // A type outside the table is still listed among the uniforms, but UploadRegisters ignores it.
    return {type, D3DProgramValue::Other, 4, 1};
}

// Values in a buffer on the stack unless there are many.
template <typename T>
class Scratch {
public:
    // Exactly 256 values, such as sixteen mat4, still fit on the stack; 257 go to the heap.
    explicit Scratch(size_t count) : heap_(count > small_.size() ? count : 0) {}
    T* Data() { return heap_.empty() ? small_.data() : heap_.data(); }

private:
    std::array<T, 256> small_{};
    std::vector<T> heap_;
};

} // namespace

// Gives the location for one element of a vertex declaration, matching the names in kAttributes;
// -1 tells the caller to leave the element out.
int GL_AttributeLocation(BYTE usage, BYTE usageIndex) {
    switch (usage) {
    case D3DDECLUSAGE_POSITION:
        return usageIndex == 0 ? 0 : -1;
    case D3DDECLUSAGE_COLOR:
        return usageIndex == 0 ? 1 : usageIndex == 1 ? 11 : -1;
    case D3DDECLUSAGE_TEXCOORD:
        // Set 0 sits at 2 and the others continue after the normal's 3: index 1 gives 4 and index
        // 7 gives 10.
        return usageIndex == 0 ? 2 : usageIndex < 8 ? 3 + usageIndex : -1;
    case D3DDECLUSAGE_NORMAL:
        return usageIndex == 0 ? 3 : -1;
    case D3DDECLUSAGE_BLENDWEIGHT:
        return usageIndex == 0 ? 12 : -1;
    case D3DDECLUSAGE_BLENDINDICES:
        return usageIndex == 0 ? 13 : -1;
    case D3DDECLUSAGE_TANGENT:
        return usageIndex == 0 ? 14 : -1;
    case D3DDECLUSAGE_BINORMAL:
        return usageIndex == 0 ? 15 : -1;
    default:
        return -1;
    }
}

int D3D9_ProgramAttributeLocation(const char* name) {
    for (const AttributeName& a : kAttributes)
        if (name && std::strcmp(a.name, name) == 0) return static_cast<int>(a.location);
    return -1;
}

// Expects a fresh object, since it sets name_ and Reflect appends to the lists. On failure no
// shader or program is left behind, and stage tells which step the log belongs to: it moves to 1
// before the fragment stage and keeps that value for the link.
bool GLProgram::Build(const char* vertexSource, const char* fragmentSource, bool depthRemap, std::string& log,
                      int& stage) {
    GLApi& gl = GL();
    stage = 0;
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, Wrap(vertexSource, true, depthRemap), log);
    if (!vs) return false;
    stage = 1;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, Wrap(fragmentSource, false, depthRemap), log);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    name_ = gl.CreateProgram();
    gl.AttachShader(name_, vs);
    gl.AttachShader(name_, fs);
    // Locations take effect at link time, so they are bound before LinkProgram. Names the shader
    // does not declare are ignored, which is why the whole table can be passed.
    for (const AttributeName& a : kAttributes)
        gl.BindAttribLocation(name_, a.location, a.name);
    gl.LinkProgram(name_);
    // An attached shader is only marked for deletion and goes when the program does.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(name_, GL_LINK_STATUS, &ok);
    if (!ok) {
        log = InfoLog(name_, true);
        gl.DeleteProgram(name_);
        // Back to 0 so that the destructor does not delete the name again.
        name_ = 0;
        return false;
    }
    Reflect();
    // A plain text search, so the word in a comment counts too; the answer is that the program may
    // fetch, not that it does.
    const auto fetches = [](const char* text) { return text && std::strstr(text, "texelFetch"); };
    fetchesLevels_ = fetches(vertexSource) || fetches(fragmentSource);
    return true;
}

GLProgram::~GLProgram() {
    if (name_) GL().DeleteProgram(name_);
}

// Leaves the program in use, because Uniform1i writes to the current program. Sampler units are
// settled here once: cv_BaseTexture gets 0 and the others 1, 2 and so on in the order the driver
// lists them.
void GLProgram::Reflect() {
    GLApi& gl = GL();
    GLint count = 0;
    gl.GetProgramiv(name_, GL_ACTIVE_UNIFORMS, &count);
    gl.UseProgram(name_);
    int nextUnit = 1;
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.GetActiveUniform(name_, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        std::string text(name, static_cast<size_t>(length));
        // Drivers report an array as "name[0]"; the listed name drops the suffix, while the
        // location is asked for with the name as reported.
        if (text.size() > 3 && text.compare(text.size() - 3, 3, "[0]") == 0) text.resize(text.size() - 3);
        const GLint location = gl.GetUniformLocation(name_, name);
        // Skipped before a unit is handed out or an entry pushed, so these uniforms take no
        // sampler unit and no index.
        if (text.rfind("cv_Device", 0) == 0 || location < 0) continue; // the device's own, or a block member
        const TypeShape shape = ShapeOf(type);
        // The register count is rows times array size: a mat4 array of 10 takes 40 registers.
        D3DProgramUniform u{text, shape.value, shape.columns, shape.rows, size, shape.rows * size, -1};
        if (u.value == D3DProgramValue::Sampler) {
            u.sampler = text == "cv_BaseTexture" ? 0 : nextUnit++;
            gl.Uniform1i(location, u.sampler);
        }
        // Both lists grow together, so one index finds a uniform's shape and its location.
        uniforms_.push_back(std::move(u));
        locations_.push_back({location, type});
    }
    // These are -1 when the linker dropped the uniform or the wrapper did not add it, and
    // ApplyDeviceUniforms then leaves them out.
    pixel_ = gl.GetUniformLocation(name_, "cv_DevicePixel");
    alphaFunc_ = gl.GetUniformLocation(name_, "cv_DeviceAlphaFunc");
    alphaRef_ = gl.GetUniformLocation(name_, "cv_DeviceAlphaRef");
}

// The three floats are the factor on y and then the x and y offsets, as the vertex tail reads
// them.
void GLProgram::ApplyDeviceUniforms(const float pixel[3], int alphaFunc, int alphaRef) const {
    GLApi& gl = GL();
    if (pixel_ >= 0) gl.Uniform3fv(pixel_, 1, pixel);
    if (alphaFunc_ >= 0) gl.Uniform1i(alphaFunc_, alphaFunc);
    if (alphaRef_ >= 0) gl.Uniform1i(alphaRef_, alphaRef);
}

// Registers are four values wide whatever the uniform's type. For a vec3 array of two, a0 a1 a2 a3
// b0 b1 b2 b3 is sent as a0 a1 a2 b0 b1 b2. A bad index, a sampler or an unknown type is ignored
// without an error.
template <typename T>
void GLProgram::UploadRegisters(UINT uniform, const T* registers, UINT count) const {
    if (uniform >= uniforms_.size()) return;
    const D3DProgramUniform& u = uniforms_[uniform];
    const Location& at = locations_[uniform];
    if (u.value == D3DProgramValue::Sampler || u.value == D3DProgramValue::Other) return;
    // Registers past the end of the uniform are dropped.
    count = std::min(count, static_cast<UINT>(u.registerCount));
    // Whole elements go up and a partial matrix does not: 6 registers for a mat4 make 6 / 4 = 1
    // matrix and the last two are ignored.
    const GLsizei elements = static_cast<GLsizei>(count) / u.rows;
    if (elements <= 0) return;
    const size_t values = static_cast<size_t>(elements) * u.rows * u.columns;
    GLApi& gl = GL();
    if (u.value == D3DProgramValue::Float) {
        Scratch<GLfloat> packed(values);
        GLfloat* p = packed.Data();
        // With the transpose argument GL_FALSE below, each register becomes one column of a
        // matrix.
        for (int r = 0; r < elements * u.rows; ++r)
            for (int c = 0; c < u.columns; ++c)
                p[r * u.columns + c] = static_cast<GLfloat>(registers[r * 4 + c]);
        switch (at.type) {
        case GL_FLOAT: return gl.Uniform1fv(at.location, elements, p);
        case GL_FLOAT_VEC2: return gl.Uniform2fv(at.location, elements, p);
        case GL_FLOAT_VEC3: return gl.Uniform3fv(at.location, elements, p);
        case GL_FLOAT_VEC4: return gl.Uniform4fv(at.location, elements, p);
        case GL_FLOAT_MAT2: return gl.UniformMatrix2fv(at.location, elements, GL_FALSE, p);
        case GL_FLOAT_MAT3: return gl.UniformMatrix3fv(at.location, elements, GL_FALSE, p);
        default: return gl.UniformMatrix4fv(at.location, elements, GL_FALSE, p);
        }
    }
    Scratch<GLint> packed(values);
    GLint* p = packed.Data();
    const bool boolean = u.value == D3DProgramValue::Bool;
    // Int and bool shapes have one row, so elements equal registers here.
    for (int r = 0; r < elements; ++r)
        for (int c = 0; c < u.columns; ++c) {
            const T value = registers[r * 4 + c];
            // Booleans are compared before any cast: a float 0.5 counts as true, while a cast to
            // int would make it 0.
            p[r * u.columns + c] = boolean ? (value != 0) : static_cast<GLint>(value);
        }
    // OpenGL takes the integer calls for bool uniforms too, so columns alone choose the call.
    switch (u.columns) {
    case 1: return gl.Uniform1iv(at.location, elements, p);
    case 2: return gl.Uniform2iv(at.location, elements, p);
    case 3: return gl.Uniform3iv(at.location, elements, p);
    default: return gl.Uniform4iv(at.location, elements, p);
    }
}

void GLProgram::Upload(UINT uniform, const float* registers, UINT count) const {
    UploadRegisters(uniform, registers, count);
}

void GLProgram::Upload(UINT uniform, const int* registers, UINT count) const {
    UploadRegisters(uniform, registers, count);
}
