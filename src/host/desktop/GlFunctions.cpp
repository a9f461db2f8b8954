#include "host/desktop/GlFunctions.h"

#include "host/Services.h"

#include <SDL.h>

#include <dlfcn.h>

namespace duzeva::host {

namespace {

GlFunctions glTable;
EglFunctions eglTable;

/// Keeps the library that `function` lies in mapped until the process ends. SDL unloads GL with its last window,
/// and a texture or a buffer let go after that still calls into it, which without a context does nothing; once
/// unloaded, it would call into memory that is no longer there. Nothing new is loaded here.
void keepMapped(void* function) {
    Dl_info place{};
    if (dladdr(function, &place) == 0 || place.dli_fname == nullptr) {
        return;
    }
    // The handle is left open on purpose: it holds the library.
    dlopen(place.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

/// Sets `function` to the entry point named `name`, or where SDL finds none, leaves it null and, unless an earlier
/// one was missing, names it in `missing`.
template <typename Function>
void find(Function& function, const char* name, const char*& missing) {
    void* const found = SDL_GL_GetProcAddress(name);
    function = reinterpret_cast<Function>(found);
    if (found != nullptr) {
        keepMapped(found);
    } else if (missing == nullptr) {
        missing = name;
    }
}

/// The name of the first function of GL that cannot be found; null when all were.
const char* findGl(GlFunctions& table) {
    const char* missing = nullptr;
    find(table.attachShader, "glAttachShader", missing);
    find(table.bindAttribLocation, "glBindAttribLocation", missing);
    find(table.bindBuffer, "glBindBuffer", missing);
    find(table.bindFramebuffer, "glBindFramebuffer", missing);
    find(table.bindTexture, "glBindTexture", missing);
    find(table.blendFunc, "glBlendFunc", missing);
    find(table.bufferData, "glBufferData", missing);
    find(table.clear, "glClear", missing);
    find(table.clearColor, "glClearColor", missing);
    find(table.colorMask, "glColorMask", missing);
    find(table.compileShader, "glCompileShader", missing);
    find(table.createProgram, "glCreateProgram", missing);
    find(table.createShader, "glCreateShader", missing);
    find(table.deleteBuffers, "glDeleteBuffers", missing);
    find(table.deleteFramebuffers, "glDeleteFramebuffers", missing);
    find(table.deleteProgram, "glDeleteProgram", missing);
    find(table.deleteShader, "glDeleteShader", missing);
    find(table.deleteTextures, "glDeleteTextures", missing);
    find(table.disable, "glDisable", missing);
    find(table.drawElements, "glDrawElements", missing);
    find(table.enable, "glEnable", missing);
    find(table.enableVertexAttribArray, "glEnableVertexAttribArray", missing);
    find(table.finish, "glFinish", missing);
    find(table.framebufferTexture2D, "glFramebufferTexture2D", missing);
    find(table.genBuffers, "glGenBuffers", missing);
    find(table.genFramebuffers, "glGenFramebuffers", missing);
    find(table.genTextures, "glGenTextures", missing);
    find(table.getIntegerv, "glGetIntegerv", missing);
    find(table.getProgramInfoLog, "glGetProgramInfoLog", missing);
    find(table.getProgramiv, "glGetProgramiv", missing);
    find(table.getString, "glGetString", missing);
    find(table.getUniformLocation, "glGetUniformLocation", missing);
    find(table.linkProgram, "glLinkProgram", missing);
    find(table.readPixels, "glReadPixels", missing);
    find(table.releaseShaderCompiler, "glReleaseShaderCompiler", missing);
    find(table.scissor, "glScissor", missing);
    find(table.shaderSource, "glShaderSource", missing);
    find(table.texImage2D, "glTexImage2D", missing);
    find(table.texParameteri, "glTexParameteri", missing);
    find(table.texSubImage2D, "glTexSubImage2D", missing);
    find(table.uniform4fv, "glUniform4fv", missing);
    find(table.uniformMatrix4fv, "glUniformMatrix4fv", missing);
    find(table.useProgram, "glUseProgram", missing);
    find(table.vertexAttribPointer, "glVertexAttribPointer", missing);
    find(table.viewport, "glViewport", missing);
    return missing;
}

bool findEgl(EglFunctions& table) {
    const char* missing = nullptr;
    find(table.chooseConfig, "eglChooseConfig", missing);
    find(table.getConfigAttrib, "eglGetConfigAttrib", missing);
    find(table.getCurrentDisplay, "eglGetCurrentDisplay", missing);
    find(table.getCurrentSurface, "eglGetCurrentSurface", missing);
    find(table.querySurface, "eglQuerySurface", missing);
    find(table.surfaceAttrib, "eglSurfaceAttrib", missing);
    return missing == nullptr;
}

} // namespace

void loadGlFunctions() {
    GlFunctions found;
    if (const char* missing = findGl(found)) {
        glTable = GlFunctions();
        eglTable = EglFunctions();
        throw HostError(std::string("Cannot use OpenGL ES 2: its driver has no function ") + missing);
    }
    glTable = found;
    // A context of GLX has none of EGL's: then the window's questions about its surface go unanswered.
    EglFunctions foundEgl;
    eglTable = findEgl(foundEgl) ? foundEgl : EglFunctions();
}

const GlFunctions& gl() {
    return glTable;
}

const EglFunctions& egl() {
    return eglTable;
}

} // namespace duzeva::host
