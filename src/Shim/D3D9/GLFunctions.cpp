/*
 * Fills the process-wide table of OpenGL entry points by name through SDL_GL_GetProcAddress and
 * hands that table out by reference.
 */
#include "Shim/D3D9/GLFunctions.h"

#include <SDL2/SDL_video.h>

bool GL_Load(GLApi& api) {
    // Stays false after the first null, yet the remaining lookups still run.
    bool complete = true;
#define TARN_GL_LOAD(type, name)                                                                             \
    api.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                    \
    complete = complete && api.name != nullptr;
    TARN_GL_FUNCTIONS(TARN_GL_LOAD)
#undef TARN_GL_LOAD
    api.ClipControl = reinterpret_cast<PFNGLCLIPCONTROLPROC>(SDL_GL_GetProcAddress("glClipControl"));
    // ClipControl is left out of this answer, so a 3.3 context without it loads as complete.
    return complete;
}

// Constructed on the first call with null pointers; loading is a separate step.
GLApi& GL() {
    static GLApi api;
    return api;
}
