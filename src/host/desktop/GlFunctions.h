#pragma once

// The types and constants of OpenGL ES 2 and EGL alone: their functions are never linked, so that a machine without
// any library of GL still starts the game, and one that draws on the processor never loads GL.
#define GL_GLES_PROTOTYPES 0
#define EGL_EGL_PROTOTYPES 0
#include <EGL/egl.h>
#include <GLES2/gl2.h>

namespace duzeva::host {

/// The functions of OpenGL ES 2 that the GL device, its textures and the window call, looked up through SDL's own
/// loading of GL once a window with a GL context is open.
struct GlFunctions {
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC bindAttribLocation = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLBINDTEXTUREPROC bindTexture = nullptr;
    PFNGLBLENDFUNCPROC blendFunc = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    PFNGLCLEARPROC clear = nullptr;
    PFNGLCLEARCOLORPROC clearColor = nullptr;
    PFNGLCOLORMASKPROC colorMask = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLDELETETEXTURESPROC deleteTextures = nullptr;
    PFNGLDISABLEPROC disable = nullptr;
    PFNGLDRAWELEMENTSPROC drawElements = nullptr;
    PFNGLENABLEPROC enable = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
    PFNGLFINISHPROC finish = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLGENTEXTURESPROC genTextures = nullptr;
    PFNGLGETINTEGERVPROC getIntegerv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLGETSTRINGPROC getString = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLREADPIXELSPROC readPixels = nullptr;
    PFNGLRELEASESHADERCOMPILERPROC releaseShaderCompiler = nullptr;
    PFNGLSCISSORPROC scissor = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLTEXIMAGE2DPROC texImage2D = nullptr;
    PFNGLTEXPARAMETERIPROC texParameteri = nullptr;
    PFNGLTEXSUBIMAGE2DPROC texSubImage2D = nullptr;
    PFNGLUNIFORM4FVPROC uniform4fv = nullptr;
    PFNGLUNIFORMMATRIX4FVPROC uniformMatrix4fv = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
    PFNGLVIEWPORTPROC viewport = nullptr;
};

/// The functions of EGL that the window asks its surface with. All null where the window's context is not EGL's.
struct EglFunctions {
    PFNEGLCHOOSECONFIGPROC chooseConfig = nullptr;
    PFNEGLGETCONFIGATTRIBPROC getConfigAttrib = nullptr;
    PFNEGLGETCURRENTDISPLAYPROC getCurrentDisplay = nullptr;
    PFNEGLGETCURRENTSURFACEPROC getCurrentSurface = nullptr;
    PFNEGLQUERYSURFACEPROC querySurface = nullptr;
    PFNEGLSURFACEATTRIBPROC surfaceAttrib = nullptr;
};

/// Looks up every function of both tables through `SDL_GL_GetProcAddress`, again at each call, as a window closed
/// last may have let SDL unload the library that the last lookup found them in. Needs a GL context made by SDL.
/// Throws `HostError` naming the first function of GL that cannot be found; EGL's are all or none.
void loadGlFunctions();

/// The table that `loadGlFunctions` filled, which a GL device reads only while a window of GL is open.
const GlFunctions& gl();
/// EGL's table; all null until `loadGlFunctions` found all of it.
const EglFunctions& egl();

} // namespace duzeva::host
