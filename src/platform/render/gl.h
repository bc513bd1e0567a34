#pragma once
// The GL API of this target: desktop OpenGL 3.3 core through the project's own small loader, OpenGL
// ES 3 (WebGL2) in the browser. Every file that calls GL includes this one instead of a GL header
// of its own.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

namespace platform {
// True when the current context can run the renderer's shaders (GL 3.3 core, or ES 3 / WebGL2).
bool CurrentGLContextIsCapable();
}  // namespace platform
#else
// Types, constants and function pointer types only: the functions come from the driver of the
// context made current (gl_loader.cpp), so no GL library is loaded before a window or an
// offscreen context is wanted, and a headless start loads none.
#include <GL/glcorearb.h>
// Headers that would declare GL's functions themselves (GLFW's default <GL/gl.h>) stand aside.
#ifndef __gl_h_
#define __gl_h_
#endif

#include <string>

// Every GL function the platform calls; a function the renderer starts to call joins this list.
#define VOLLEYRA_GL_FUNCTIONS(X) \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture) \
  X(PFNGLATTACHSHADERPROC, glAttachShader) \
  X(PFNGLBEGINQUERYPROC, glBeginQuery) \
  X(PFNGLBINDBUFFERPROC, glBindBuffer) \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer) \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer) \
  X(PFNGLBINDTEXTUREPROC, glBindTexture) \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray) \
  X(PFNGLBLENDFUNCPROC, glBlendFunc) \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate) \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer) \
  X(PFNGLBUFFERDATAPROC, glBufferData) \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus) \
  X(PFNGLCLEARPROC, glClear) \
  X(PFNGLCLEARCOLORPROC, glClearColor) \
  X(PFNGLCOLORMASKPROC, glColorMask) \
  X(PFNGLCOMPILESHADERPROC, glCompileShader) \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram) \
  X(PFNGLCREATESHADERPROC, glCreateShader) \
  X(PFNGLCULLFACEPROC, glCullFace) \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers) \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers) \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram) \
  X(PFNGLDELETEQUERIESPROC, glDeleteQueries) \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers) \
  X(PFNGLDELETESHADERPROC, glDeleteShader) \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures) \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays) \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc) \
  X(PFNGLDEPTHMASKPROC, glDepthMask) \
  X(PFNGLDISABLEPROC, glDisable) \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays) \
  X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced) \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements) \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced) \
  X(PFNGLENABLEPROC, glEnable) \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
  X(PFNGLENDQUERYPROC, glEndQuery) \
  X(PFNGLFINISHPROC, glFinish) \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer) \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D) \
  X(PFNGLFRONTFACEPROC, glFrontFace) \
  X(PFNGLGENBUFFERSPROC, glGenBuffers) \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers) \
  X(PFNGLGENQUERIESPROC, glGenQueries) \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers) \
  X(PFNGLGENTEXTURESPROC, glGenTextures) \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays) \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap) \
  X(PFNGLGETERRORPROC, glGetError) \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv) \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog) \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv) \
  X(PFNGLGETQUERYOBJECTIVPROC, glGetQueryObjectiv) \
  X(PFNGLGETQUERYOBJECTUI64VPROC, glGetQueryObjectui64v) \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog) \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv) \
  X(PFNGLGETSTRINGPROC, glGetString) \
  X(PFNGLGETSTRINGIPROC, glGetStringi) \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation) \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram) \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei) \
  X(PFNGLQUERYCOUNTERPROC, glQueryCounter) \
  X(PFNGLREADPIXELSPROC, glReadPixels) \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
  X(PFNGLSCISSORPROC, glScissor) \
  X(PFNGLSHADERSOURCEPROC, glShaderSource) \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D) \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri) \
  X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D) \
  X(PFNGLUNIFORM1FPROC, glUniform1f) \
  X(PFNGLUNIFORM1FVPROC, glUniform1fv) \
  X(PFNGLUNIFORM1IPROC, glUniform1i) \
  X(PFNGLUNIFORM2FPROC, glUniform2f) \
  X(PFNGLUNIFORM2FVPROC, glUniform2fv) \
  X(PFNGLUNIFORM3FPROC, glUniform3f) \
  X(PFNGLUNIFORM3FVPROC, glUniform3fv) \
  X(PFNGLUNIFORM4FVPROC, glUniform4fv) \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv) \
  X(PFNGLUSEPROGRAMPROC, glUseProgram) \
  X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer) \
  X(PFNGLVIEWPORTPROC, glViewport)

namespace platform {

struct GLFunctions {
#define VOLLEYRA_GL_MEMBER(type, name) type name = nullptr;
  VOLLEYRA_GL_FUNCTIONS(VOLLEYRA_GL_MEMBER)
#undef VOLLEYRA_GL_MEMBER
};

// The functions of the context made current last; the driver's addresses serve every context of
// the process.
extern GLFunctions gGL;

using GLProc = void (*)();
using GLProcLookup = GLProc (*)(const char* name);

// Fills gGL from the current context through `lookup` (the window system's or EGL's). A function
// the driver lacks fails the context: false, with `error` naming it, and gGL stays empty so
// nothing calls through a null entry.
bool LoadGLFunctions(GLProcLookup lookup, std::string& error);

// True when the current context can run the renderer's shaders (GL 3.3 core) and its functions
// are loaded.
bool CurrentGLContextIsCapable();

}  // namespace platform

// GL calls read as plain GL calls and land in the table.
#ifndef VOLLEYRA_GL_LOADER
#define glActiveTexture (::platform::gGL.glActiveTexture)
#define glAttachShader (::platform::gGL.glAttachShader)
#define glBeginQuery (::platform::gGL.glBeginQuery)
#define glBindBuffer (::platform::gGL.glBindBuffer)
#define glBindFramebuffer (::platform::gGL.glBindFramebuffer)
#define glBindRenderbuffer (::platform::gGL.glBindRenderbuffer)
#define glBindTexture (::platform::gGL.glBindTexture)
#define glBindVertexArray (::platform::gGL.glBindVertexArray)
#define glBlendFunc (::platform::gGL.glBlendFunc)
#define glBlendFuncSeparate (::platform::gGL.glBlendFuncSeparate)
#define glBlitFramebuffer (::platform::gGL.glBlitFramebuffer)
#define glBufferData (::platform::gGL.glBufferData)
#define glBufferSubData (::platform::gGL.glBufferSubData)
#define glCheckFramebufferStatus (::platform::gGL.glCheckFramebufferStatus)
#define glClear (::platform::gGL.glClear)
#define glClearColor (::platform::gGL.glClearColor)
#define glColorMask (::platform::gGL.glColorMask)
#define glCompileShader (::platform::gGL.glCompileShader)
#define glCreateProgram (::platform::gGL.glCreateProgram)
#define glCreateShader (::platform::gGL.glCreateShader)
#define glCullFace (::platform::gGL.glCullFace)
#define glDeleteBuffers (::platform::gGL.glDeleteBuffers)
#define glDeleteFramebuffers (::platform::gGL.glDeleteFramebuffers)
#define glDeleteProgram (::platform::gGL.glDeleteProgram)
#define glDeleteQueries (::platform::gGL.glDeleteQueries)
#define glDeleteRenderbuffers (::platform::gGL.glDeleteRenderbuffers)
#define glDeleteShader (::platform::gGL.glDeleteShader)
#define glDeleteTextures (::platform::gGL.glDeleteTextures)
#define glDeleteVertexArrays (::platform::gGL.glDeleteVertexArrays)
#define glDepthFunc (::platform::gGL.glDepthFunc)
#define glDepthMask (::platform::gGL.glDepthMask)
#define glDisable (::platform::gGL.glDisable)
#define glDisableVertexAttribArray (::platform::gGL.glDisableVertexAttribArray)
#define glDrawArrays (::platform::gGL.glDrawArrays)
#define glDrawArraysInstanced (::platform::gGL.glDrawArraysInstanced)
#define glDrawElements (::platform::gGL.glDrawElements)
#define glDrawElementsInstanced (::platform::gGL.glDrawElementsInstanced)
#define glEnable (::platform::gGL.glEnable)
#define glEnableVertexAttribArray (::platform::gGL.glEnableVertexAttribArray)
#define glEndQuery (::platform::gGL.glEndQuery)
#define glFinish (::platform::gGL.glFinish)
#define glFramebufferRenderbuffer (::platform::gGL.glFramebufferRenderbuffer)
#define glFramebufferTexture2D (::platform::gGL.glFramebufferTexture2D)
#define glFrontFace (::platform::gGL.glFrontFace)
#define glGenBuffers (::platform::gGL.glGenBuffers)
#define glGenFramebuffers (::platform::gGL.glGenFramebuffers)
#define glGenQueries (::platform::gGL.glGenQueries)
#define glGenRenderbuffers (::platform::gGL.glGenRenderbuffers)
#define glGenTextures (::platform::gGL.glGenTextures)
#define glGenVertexArrays (::platform::gGL.glGenVertexArrays)
#define glGenerateMipmap (::platform::gGL.glGenerateMipmap)
#define glGetError (::platform::gGL.glGetError)
#define glGetIntegerv (::platform::gGL.glGetIntegerv)
#define glGetProgramInfoLog (::platform::gGL.glGetProgramInfoLog)
#define glGetProgramiv (::platform::gGL.glGetProgramiv)
#define glGetQueryObjectiv (::platform::gGL.glGetQueryObjectiv)
#define glGetQueryObjectui64v (::platform::gGL.glGetQueryObjectui64v)
#define glGetShaderInfoLog (::platform::gGL.glGetShaderInfoLog)
#define glGetShaderiv (::platform::gGL.glGetShaderiv)
#define glGetString (::platform::gGL.glGetString)
#define glGetStringi (::platform::gGL.glGetStringi)
#define glGetUniformLocation (::platform::gGL.glGetUniformLocation)
#define glLinkProgram (::platform::gGL.glLinkProgram)
#define glPixelStorei (::platform::gGL.glPixelStorei)
#define glQueryCounter (::platform::gGL.glQueryCounter)
#define glReadPixels (::platform::gGL.glReadPixels)
#define glRenderbufferStorageMultisample (::platform::gGL.glRenderbufferStorageMultisample)
#define glScissor (::platform::gGL.glScissor)
#define glShaderSource (::platform::gGL.glShaderSource)
#define glTexImage2D (::platform::gGL.glTexImage2D)
#define glTexParameteri (::platform::gGL.glTexParameteri)
#define glTexSubImage2D (::platform::gGL.glTexSubImage2D)
#define glUniform1f (::platform::gGL.glUniform1f)
#define glUniform1fv (::platform::gGL.glUniform1fv)
#define glUniform1i (::platform::gGL.glUniform1i)
#define glUniform2f (::platform::gGL.glUniform2f)
#define glUniform2fv (::platform::gGL.glUniform2fv)
#define glUniform3f (::platform::gGL.glUniform3f)
#define glUniform3fv (::platform::gGL.glUniform3fv)
#define glUniform4fv (::platform::gGL.glUniform4fv)
#define glUniformMatrix4fv (::platform::gGL.glUniformMatrix4fv)
#define glUseProgram (::platform::gGL.glUseProgram)
#define glVertexAttribDivisor (::platform::gGL.glVertexAttribDivisor)
#define glVertexAttribPointer (::platform::gGL.glVertexAttribPointer)
#define glViewport (::platform::gGL.glViewport)
#endif
#endif
