#include "Shim/D3D9/GLDevice.h"

#include <SDL2/SDL_log.h>

#include <string>

namespace {

const char* const kVertexShader = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexture;
layout(location = 3) in vec3 aNormal;

uniform mat4 uWVP;          // Direct3D row-vector matrices, uploaded as they are: m * v
uniform mat4 uWorld;
uniform mat4 uWorldView;
uniform vec2 uPixel;        // 1 / viewport size
uniform bool uDepthRemap;   // no glClipControl: map Direct3D's 0..1 depth to -1..1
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
out float vFogDepth;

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

void main() {
    vec4 clip = uWVP * vec4(aPosition.xyz, 1.0);
    vec4 colour = aColour;
    vColour = uLighting ? Lit(colour) : colour;
    vTexture = aTexture;
    if (uFogVertexMode != 0) {
        vec3 eye = (uWorldView * vec4(aPosition.xyz, 1.0)).xyz;
        vFogDepth = uRangeFog ? length(eye) : eye.z;
    } else {
        vFogDepth = uFogUsesW ? clip.w : clip.z / clip.w;
    }
    clip.y = -clip.y;                 // row 0 of every target is the top row
    clip.xy += uPixel * clip.w;       // Direct3D 9 pixel centres lie on integer coordinates
    if (uDepthRemap) clip.z = 2.0 * clip.z - clip.w;
    gl_Position = clip;
}
)";

const char* const kFragmentShader = R"(
COLOUR_QUALIFIER in vec4 vColour;
in vec2 vTexture;
in float vFogDepth;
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
    vec4 texel = uHasTexture ? texture(uTexture0, vTexture) : vec4(1.0);
    vec4 colour = vec4(Operate(uColourOp, texel).rgb, Operate(uAlphaOp, texel).a);
    if (uAlphaFunc != 8 && !Passes(int(colour.a * 255.0 + 0.5), uAlphaRef)) discard;
    if (uFogMode != 0) {
        float d = vFogDepth, f;
        if (uFogMode == 3) f = (uFogParams.y - d) / (uFogParams.y - uFogParams.x);
        else if (uFogMode == 1) f = exp(-uFogParams.z * d);
        else f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
        colour.rgb = mix(uFogColour.rgb, colour.rgb, clamp(f, 0.0, 1.0));
    }
    fragColour = colour;
}
)";

constexpr const char* kUniformNames[GLFixedFunction::kUniformCount] = {
    "uWVP",           "uWorld",        "uWorldView",     "uPixel",          "uDepthRemap",
    "uFogUsesW",      "uLighting",     "uHasColour",     "uAmbient",        "uMatDiffuse",
    "uMatAmbient",    "uMatEmissive",  "uDiffuseSource", "uAmbientSource",  "uLightType",
    "uLightDiffuse",  "uLightAmbient", "uLightPosition", "uLightDirection", "uLightAttenuation",
    "uFogVertexMode", "uRangeFog",     "uTexture0",      "uHasTexture",     "uColourOp",
    "uAlphaOp",       "uTFactor",      "uAlphaFunc",     "uAlphaRef",       "uFogMode",
    "uFogColour",     "uFogParams"};

GLuint Compile(GLenum kind, const char* body, bool flat) {
    GLApi& gl = GL();
    const std::string source =
        std::string("#version 330 core\n#define COLOUR_QUALIFIER ") + (flat ? "flat" : "") + "\n" + body;
    const char* text = source.c_str();
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        SDL_Log("fixed-function shader: %s", log);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(bool flat) {
    GLApi& gl = GL();
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, flat);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, flat);
    if (!vs || !fs) return 0;
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        SDL_Log("fixed-function program: %s", log);
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

bool GLFixedFunction::Build(bool depthRemap) {
    GLApi& gl = GL();
    for (int variant = 0; variant < 2; ++variant) {
        programs_[variant] = Link(variant == 1);
        if (!programs_[variant]) {
            Destroy();
            return false;
        }
        for (int u = 0; u < kUniformCount; ++u)
            locations_[variant][u] = gl.GetUniformLocation(programs_[variant], kUniformNames[u]);
        gl.UseProgram(programs_[variant]);
        gl.Uniform1i(locations_[variant][kTexture0], 0);
        gl.Uniform1i(locations_[variant][kDepthRemap], depthRemap ? 1 : 0);
    }
    current_ = 0;
    gl.UseProgram(programs_[0]);
    return true;
}

void GLFixedFunction::Destroy() {
    for (GLuint& p : programs_) {
        if (p) GL().DeleteProgram(p);
        p = 0;
    }
}

void GLFixedFunction::Use(bool flat) {
    const int wanted = flat ? 1 : 0;
    if (wanted == current_) return;
    current_ = wanted;
    GL().UseProgram(programs_[current_]);
}
