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

/// Sets `function` to the entry point named `name`; false, leaving it null, where SDL finds none.
template <typename Function>
bool find(Function& function, const char* name) {
    void* const found = SDL_GL_GetProcAddress(name);
    function = reinterpret_cast<Function>(found);
    if (found != nullptr) {
        keepMapped(found);
    }
    return found != nullptr;
}

/// The name of the first function of GL that cannot be found; null when all were.
const char* findGl(GlFunctions& table) {
    if (!find(table.attachShader, "glAttachShader")) {
        return "glAttachShader";
    }
    if (!find(table.bindAttribLocation, "glBindAttribLocation")) {
        return "glBindAttribLocation";
    }
    if (!find(table.bindBuffer, "glBindBuffer")) {
        return "glBindBuffer";
    }
    if (!find(table.bindFramebuffer, "glBindFramebuffer")) {
        return "glBindFramebuffer";
    }
    if (!find(table.bindTexture, "glBindTexture")) {
        return "glBindTexture";
    }
    if (!find(table.blendFunc, "glBlendFunc")) {
        return "glBlendFunc";
    }
    if (!find(table.bufferData, "glBufferData")) {
        return "glBufferData";
    }
    if (!find(table.clear, "glClear")) {
        return "glClear";
    }
    if (!find(table.clearColor, "glClearColor")) {
        return "glClearColor";
    }
    if (!find(table.colorMask, "glColorMask")) {
        return "glColorMask";
    }
    if (!find(table.compileShader, "glCompileShader")) {
        return "glCompileShader";
    }
    if (!find(table.createProgram, "glCreateProgram")) {
        return "glCreateProgram";
    }
    if (!find(table.createShader, "glCreateShader")) {
        return "glCreateShader";
    }
    if (!find(table.deleteBuffers, "glDeleteBuffers")) {
        return "glDeleteBuffers";
    }
    if (!find(table.deleteFramebuffers, "glDeleteFramebuffers")) {
        return "glDeleteFramebuffers";
    }
    if (!find(table.deleteProgram, "glDeleteProgram")) {
        return "glDeleteProgram";
    }
    if (!find(table.deleteShader, "glDeleteShader")) {
        return "glDeleteShader";
    }
    if (!find(table.deleteTextures, "glDeleteTextures")) {
        return "glDeleteTextures";
    }
    if (!find(table.disable, "glDisable")) {
        return "glDisable";
    }
    if (!find(table.drawElements, "glDrawElements")) {
        return "glDrawElements";
    }
    if (!find(table.enable, "glEnable")) {
        return "glEnable";
    }
    if (!find(table.enableVertexAttribArray, "glEnableVertexAttribArray")) {
        return "glEnableVertexAttribArray";
    }
    if (!find(table.finish, "glFinish")) {
        return "glFinish";
    }
    if (!find(table.framebufferTexture2D, "glFramebufferTexture2D")) {
        return "glFramebufferTexture2D";
    }
    if (!find(table.genBuffers, "glGenBuffers")) {
        return "glGenBuffers";
    }
    if (!find(table.genFramebuffers, "glGenFramebuffers")) {
        return "glGenFramebuffers";
    }
    if (!find(table.genTextures, "glGenTextures")) {
        return "glGenTextures";
    }
    if (!find(table.getIntegerv, "glGetIntegerv")) {
        return "glGetIntegerv";
    }
    if (!find(table.getProgramInfoLog, "glGetProgramInfoLog")) {
        return "glGetProgramInfoLog";
    }
    if (!find(table.getProgramiv, "glGetProgramiv")) {
        return "glGetProgramiv";
    }
    if (!find(table.getString, "glGetString")) {
        return "glGetString";
    }
    if (!find(table.getUniformLocation, "glGetUniformLocation")) {
        return "glGetUniformLocation";
    }
    if (!find(table.linkProgram, "glLinkProgram")) {
        return "glLinkProgram";
    }
    if (!find(table.readPixels, "glReadPixels")) {
        return "glReadPixels";
    }
    if (!find(table.releaseShaderCompiler, "glReleaseShaderCompiler")) {
        return "glReleaseShaderCompiler";
    }
    if (!find(table.scissor, "glScissor")) {
        return "glScissor";
    }
    if (!find(table.shaderSource, "glShaderSource")) {
        return "glShaderSource";
    }
    if (!find(table.texImage2D, "glTexImage2D")) {
        return "glTexImage2D";
    }
    if (!find(table.texParameteri, "glTexParameteri")) {
        return "glTexParameteri";
    }
    if (!find(table.texSubImage2D, "glTexSubImage2D")) {
        return "glTexSubImage2D";
    }
    if (!find(table.uniform4fv, "glUniform4fv")) {
        return "glUniform4fv";
    }
    if (!find(table.uniformMatrix4fv, "glUniformMatrix4fv")) {
        return "glUniformMatrix4fv";
    }
    if (!find(table.useProgram, "glUseProgram")) {
        return "glUseProgram";
    }
    if (!find(table.vertexAttribPointer, "glVertexAttribPointer")) {
        return "glVertexAttribPointer";
    }
    if (!find(table.viewport, "glViewport")) {
        return "glViewport";
    }
    return nullptr;
}

bool findEgl(EglFunctions& table) {
    return find(table.chooseConfig, "eglChooseConfig") && find(table.getConfigAttrib, "eglGetConfigAttrib") &&
           find(table.getCurrentDisplay, "eglGetCurrentDisplay") &&
           find(table.getCurrentSurface, "eglGetCurrentSurface") && find(table.querySurface, "eglQuerySurface") &&
           find(table.surfaceAttrib, "eglSurfaceAttrib");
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
