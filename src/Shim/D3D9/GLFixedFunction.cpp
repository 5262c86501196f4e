/*
 * Stands in for Direct3D's fixed-function pipeline with GLSL programs, one per distinct key. Use
 * looks a key up in programs_; on a miss it compiles both shader bodies behind defines made from
 * the key, links them, records the uniform locations and keeps the result until Destroy. Features
 * the key leaves out are compiled away, while finer choices arrive as uniforms from the device.
 * Uniform values belong to a program object, so a true result from Use tells the device to send
 * them again. All of this needs a current OpenGL context.
 */
#include "Shim/D3D9/GLDevice.h"

#include <SDL2/SDL_log.h>

#include <cstdio>
#include <string>

namespace {

// The text has no #version line because Defines puts it in front. Fog depth is taken from clip
// before the flip, the half-pixel shift and the depth remap alter it. The shift is multiplied by
// clip.w so that it comes out of the perspective divide as a fixed distance on screen. With
// DEPTH_REMAP and w 1, z 0 becomes -1 and z 1 stays 1.
const char* const kVertexShader = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexture;
layout(location = 3) in vec3 aNormal;

uniform mat4 uWVP;          // Direct3D row-vector matrices, uploaded as they are: m * v
uniform mat4 uWorld;
uniform mat4 uWorldView;
uniform vec3 uPixel;        // y flip (-1 for top-down targets), 1 / viewport width, +-1 / height
uniform bool uFogUsesW;
uniform int uFogVertexMode;
uniform bool uRangeFog;
uniform bool uLighting;
uniform bool uHasColour;
uniform vec4 uAmbient;
uniform vec4 uMatDiffuse, uMatAmbient, uMatEmissive;
uniform int uDiffuseSource, uAmbientSource;   // 0 material, 1 vertex colour
uniform int uLightType[8];                    // 0 off, 1 point, 2 spot (as point), 3 directional
uniform vec4 uLightDiffuse[8], uLightAmbient[8], uLightPosition[8], uLightDirection[8];
uniform vec4 uLightAttenuation[8];            // constant, linear, quadratic, range

COLOUR_QUALIFIER out vec4 vColour;
out vec2 vTexture;
#if FOG
out float vFogDepth;
#endif

#if LIGHTING
vec4 Lit(vec4 colour) {
    vec3 world = (uWorld * vec4(aPosition.xyz, 1.0)).xyz;
    vec3 n = normalize(mat3(uWorld) * aNormal);
    vec4 diffuseMat = (uDiffuseSource == 1 && uHasColour) ? colour : uMatDiffuse;
    vec4 ambientMat = (uAmbientSource == 1 && uHasColour) ? colour : uMatAmbient;
    vec3 sum = uMatEmissive.rgb + ambientMat.rgb * uAmbient.rgb;
    for (int i = 0; i < 8; ++i) {
        if (uLightType[i] == 0) continue;
        vec3 l;
        float attenuation = 1.0;
        if (uLightType[i] == 3) {
            l = -normalize(uLightDirection[i].xyz);
        } else {
            vec3 d = uLightPosition[i].xyz - world;
            float dist = length(d);
            if (dist > uLightAttenuation[i].w) continue;
            l = d / max(dist, 1e-6);
            vec3 a = uLightAttenuation[i].xyz;
            attenuation = 1.0 / max(a.x + a.y * dist + a.z * dist * dist, 1e-6);
        }
        sum += attenuation * (ambientMat.rgb * uLightAmbient[i].rgb +
                              diffuseMat.rgb * uLightDiffuse[i].rgb * max(dot(n, l), 0.0));
    }
    return vec4(clamp(sum, 0.0, 1.0), diffuseMat.a);
}
#endif

void main() {
    vec4 clip = uWVP * vec4(aPosition.xyz, 1.0);
#if LIGHTING
    vColour = Lit(aColour);
#else
    vColour = aColour;
#endif
    vTexture = aTexture;
#if FOG
    if (uFogVertexMode != 0) {
        vec3 eye = (uWorldView * vec4(aPosition.xyz, 1.0)).xyz;
        vFogDepth = uRangeFog ? length(eye) : eye.z;
    } else {
        vFogDepth = uFogUsesW ? clip.w : clip.z / clip.w;
    }
#endif
    clip.y *= uPixel.x;               // top-down targets have their row 0 on top
    clip.xy += uPixel.yz * clip.w;    // Direct3D 9 pixel centres lie on integer coordinates
#if DEPTH_REMAP
    clip.z = 2.0 * clip.z - clip.w;   // no glClipControl: Direct3D's 0..1 depth to -1..1
#endif
    gl_Position = clip;
}
)";

// STAGE 0 and 1 are shortcuts; any other value runs Operate twice, for colour and for alpha. Alpha
// is rounded to 0..255 before the test, so 0.5 becomes 128 and compares exactly with the integer
// reference. Fog comes last and leaves alpha alone: linear fog from 10 to 50 at depth 20 gives f =
// 30 / 40 = 0.75, three quarters surface colour.
const char* const kFragmentShader = R"(
COLOUR_QUALIFIER in vec4 vColour;
in vec2 vTexture;
#if FOG
in float vFogDepth;
#endif
out vec4 fragColour;

uniform sampler2D uTexture0;
uniform bool uHasTexture;
uniform ivec4 uColourOp;    // operation, argument 1, argument 2
uniform ivec4 uAlphaOp;
uniform vec4 uTFactor;
uniform int uAlphaFunc;     // Direct3D compare function; 8 always
uniform int uAlphaRef;
uniform int uFogMode;       // 0 none, 1 exp, 2 exp2, 3 linear
uniform vec4 uFogColour;
uniform vec3 uFogParams;    // start, end, density

vec4 Argument(int a, vec4 texel) {
    if (a == 2) return texel;
    if (a == 3) return uTFactor;
    return vColour;         // diffuse, and current (the diffuse colour at stage 0)
}

vec4 Operate(ivec4 op, vec4 texel) {
    vec4 a = Argument(op.y, texel), b = Argument(op.z, texel);
    if (op.x == 1) return vColour;
    if (op.x == 2) return a;
    if (op.x == 3) return b;
    if (op.x == 5) return min(2.0 * a * b, 1.0);
    if (op.x == 6) return min(4.0 * a * b, 1.0);
    if (op.x == 7) return min(a + b, 1.0);
    return a * b;
}

bool Passes(int value, int reference) {
    if (uAlphaFunc == 1) return false;
    if (uAlphaFunc == 2) return value < reference;
    if (uAlphaFunc == 3) return value == reference;
    if (uAlphaFunc == 4) return value <= reference;
    if (uAlphaFunc == 5) return value > reference;
    if (uAlphaFunc == 6) return value != reference;
    if (uAlphaFunc == 7) return value >= reference;
    return true;
}

void main() {
#if TEXTURE
    vec4 texel = texture(uTexture0, vTexture);
#else
    vec4 texel = vec4(1.0);
#endif
#if STAGE == 0
    vec4 colour = texel * vColour;
#elif STAGE == 1
    vec4 colour = texel;
#else
    vec4 colour = vec4(Operate(uColourOp, texel).rgb, Operate(uAlphaOp, texel).a);
#endif
#if ALPHA_TEST
    if (!Passes(int(colour.a * 255.0 + 0.5), uAlphaRef)) discard;
#endif
#if FOG
    float d = vFogDepth, f;
    if (uFogMode == 3) f = (uFogParams.y - d) / (uFogParams.y - uFogParams.x);
    else if (uFogMode == 1) f = exp(-uFogParams.z * d);
    else f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
    colour.rgb = mix(uFogColour.rgb, colour.rgb, clamp(f, 0.0, 1.0));
#endif
    fragColour = colour;
}
)";

// Use looks these up by index, so each name has to stand at the position of its enumerator in
// GLFixedFunction; add or move both together.
constexpr const char* kUniformNames[GLFixedFunction::kUniformCount] = {
    "uWVP",           "uWorld",          "uWorldView",        "uPixel",
    "uFogUsesW",      "uLighting",       "uHasColour",        "uAmbient",
    "uMatDiffuse",    "uMatAmbient",     "uMatEmissive",      "uDiffuseSource",
    "uAmbientSource", "uLightType",      "uLightDiffuse",     "uLightAmbient",
    "uLightPosition", "uLightDirection", "uLightAttenuation", "uFogVertexMode",
    "uRangeFog",      "uTexture0",       "uHasTexture",       "uColourOp",
    "uAlphaOp",       "uTFactor",        "uAlphaFunc",        "uAlphaRef",
    "uFogMode",       "uFogColour",      "uFogParams"};

// GLSL wants #version ahead of all other code, so it leads the block. Flat shading changes the
// qualifier of vColour in both shaders at once, as their defines are the same. The text is about
// 160 characters long; snprintf silently cuts what passes 255, so check the buffer when adding a
// define.
std::string Defines(GLFixedFunction::Key key) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "#version 330 core\n#define COLOUR_QUALIFIER %s\n#define TEXTURE %d\n#define STAGE %d\n"
                  "#define ALPHA_TEST %d\n#define FOG %d\n#define LIGHTING %d\n#define DEPTH_REMAP %d\n",
                  key.flat ? "flat" : "", key.texture, key.stage, key.alphaTest, key.fog, key.lighting,
                  key.depthRemap);
    return text;
}

// True when a shader compiled or a program linked (shaders and programs share the signatures of
// these calls); otherwise logs why and deletes it.
bool Built(GLuint object, GLenum status, PFNGLGETSHADERIVPROC getStatus, PFNGLGETSHADERINFOLOGPROC getLog,
           PFNGLDELETESHADERPROC destroy, const char* what) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return true;
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    SDL_Log("fixed-function %s: %s", what, log);
    destroy(object);
    return false;
}

GLuint Compile(GLenum kind, const char* body, GLFixedFunction::Key key) {
    GLApi& gl = GL();
    const std::string source = Defines(key) + body;
    const char* text = source.c_str();
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    return Built(shader, GL_COMPILE_STATUS, gl.GetShaderiv, gl.GetShaderInfoLog, gl.DeleteShader, "shader")
               ? shader
               : 0;
}

GLuint Link(GLFixedFunction::Key key) {
    GLApi& gl = GL();
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, key);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, key);
    if (!vs || !fs) return 0;
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Deleting an attached shader only flags it; OpenGL frees it along with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    return Built(program, GL_LINK_STATUS, gl.GetProgramiv, gl.GetProgramInfoLog, gl.DeleteProgram, "program")
               ? program
               : 0;
}

} // namespace

bool GLFixedFunction::Build(bool depthRemap) {
    depthRemap_ = depthRemap;
    current_ = nullptr;
    // Links the variant of a default Key at once, so shaders the driver rejects show up here and
    // not at the first draw. With current_ cleared, Use cannot return false just because that key
    // is already current.
    Key first;
    return Use(first);
}

void GLFixedFunction::Destroy() {
    for (Program& p : programs_) {
        if (p.name) GL().DeleteProgram(p.name);
    }
    programs_.clear();
    current_ = nullptr;
}

// True means a program has just been bound. False means the key is already current or its link
// failed, in which case current_ stays as it was.
bool GLFixedFunction::Use(Key key) {
    // Overwrites the caller's value: depth remapping is settled by Build, not per draw.
    key.depthRemap = depthRemap_;
    if (current_ && current_->key == key) return false;
    for (Program& p : programs_) {
        if (p.key == key) {
            current_ = &p;
            GL().UseProgram(p.name);
            return true;
        }
    }
    Program p{key, Link(key), {}};
    if (!p.name) return false;
    GLApi& gl = GL();
    // Uniforms this variant compiled away get location -1, and OpenGL ignores uploads to it, so
    // the device can send its whole set without asking which exist.
    for (int u = 0; u < kUniformCount; ++u)
        p.locations[u] = gl.GetUniformLocation(p.name, kUniformNames[u]);
    gl.UseProgram(p.name);
    gl.Uniform1i(p.locations[kTexture0], 0);
    programs_.push_back(p);
    // Taken after push_back, since growing the list may move its elements and leave an older
    // pointer dangling.
    current_ = &programs_.back();
    return true;
}
