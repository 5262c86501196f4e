// The shaders' GLSL and GLSL ES pairs compile and link on real contexts: desktop 3.3 core and ES 3.0
// (SDL's offscreen driver over Mesa).
#include <SDL.h>
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "ContentFixture.h"
#include "support/AssetRecords.h"

namespace {
struct GL {
    PFNGLCREATESHADERPROC CreateShader;
    PFNGLSHADERSOURCEPROC ShaderSource;
    PFNGLCOMPILESHADERPROC CompileShader;
    PFNGLGETSHADERIVPROC GetShaderiv;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog;
    PFNGLCREATEPROGRAMPROC CreateProgram;
    PFNGLATTACHSHADERPROC AttachShader;
    PFNGLLINKPROGRAMPROC LinkProgram;
    PFNGLGETPROGRAMIVPROC GetProgramiv;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation;

    GL() {
        const auto load = [](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_GL_GetProcAddress(name));
        };
        load(CreateShader, "glCreateShader"), load(ShaderSource, "glShaderSource");
        load(CompileShader, "glCompileShader"), load(GetShaderiv, "glGetShaderiv");
        load(GetShaderInfoLog, "glGetShaderInfoLog"), load(CreateProgram, "glCreateProgram");
        load(AttachShader, "glAttachShader"), load(LinkProgram, "glLinkProgram");
        load(GetProgramiv, "glGetProgramiv"), load(GetProgramInfoLog, "glGetProgramInfoLog");
        load(GetUniformLocation, "glGetUniformLocation"), load(BindAttribLocation, "glBindAttribLocation");
    }

    // The program's log, empty when both stages compiled and it linked.
    std::string Build(const std::string& vertex, const std::string& fragment, const std::vector<std::string>& attributes,
                      GLuint& program) {
        program = CreateProgram();
        for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, &vertex}, std::pair{GL_FRAGMENT_SHADER, &fragment}}) {
            const GLuint shader = CreateShader(type);
            const char* text = source->c_str();
            ShaderSource(shader, 1, &text, nullptr);
            CompileShader(shader);
            GLint ok = 0;
            GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
            if (!ok) {
                char log[2048] = {};
                GetShaderInfoLog(shader, sizeof log, nullptr, log);
                return log;
            }
            AttachShader(program, shader);
        }
        for (size_t i = 0; i < attributes.size(); ++i) BindAttribLocation(program, static_cast<GLuint>(i), attributes[i].c_str());
        LinkProgram(program);
        GLint linked = 0;
        GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked) return "";
        char log[2048] = {};
        GetProgramInfoLog(program, sizeof log, nullptr, log);
        return std::string("link: ") + log;
    }
};

void CompileAll(bool es) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_Window* window = SDL_CreateWindow("shaders", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    GL gl;
    content_test::BuiltForm built;
    const std::vector<ShaderRecordText> shaders = ReadShaders(built.form);
    ASSERT_EQ(shaders.size(), 2u);
    for (const ShaderRecordText& shader : shaders) {
        SCOPED_TRACE(shader.name);
        GLuint program = 0;
        EXPECT_EQ(gl.Build(shader.sources[es ? 0 : 2], shader.sources[es ? 1 : 3], shader.attributes, program), "");
        for (const char* uniform : {"iResolution", "iGlobalTime", "cv_Matrices"})
            EXPECT_GE(gl.GetUniformLocation(program, uniform), 0) << uniform;
        if (shader.name == "shUnderWater") {
            EXPECT_GE(gl.GetUniformLocation(program, "texWater"), 0);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
} // namespace

TEST(Shaders, TheGlslPairsCompileOnADesktopContext) {
    CompileAll(false);
}

TEST(Shaders, TheGlslEsPairsCompileOnAnEsContext) {
    CompileAll(true);
}
