// The GL and EGL entry points the drawing layer calls, taken from libepoxy, which is opened with the
// first of them. Each pointer starts at a stand-in that loads every pointer and then calls through;
// a GL call the program newly makes is added to the list below (the link names any that is missing).
#ifndef __EMSCRIPTEN__
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/dynlib/shared_library.h"

// clang-format off
#define VOLLEYRA_EPOXY_POINTERS(X) \
    X(epoxy_eglBindAPI) X(epoxy_eglChooseConfig) X(epoxy_eglCreateContext) X(epoxy_eglDestroyContext) \
    X(epoxy_eglGetPlatformDisplayEXT) X(epoxy_eglInitialize) X(epoxy_eglMakeCurrent) X(epoxy_eglQueryString) \
    X(epoxy_glActiveTexture) X(epoxy_glAttachShader) X(epoxy_glBindBuffer) X(epoxy_glBindFramebuffer) \
    X(epoxy_glBindRenderbuffer) X(epoxy_glBindTexture) X(epoxy_glBindVertexArray) X(epoxy_glBlendFunc) \
    X(epoxy_glBlendFuncSeparate) X(epoxy_glBlitFramebuffer) X(epoxy_glBufferData) X(epoxy_glCheckFramebufferStatus) \
    X(epoxy_glClear) X(epoxy_glClearColor) X(epoxy_glCompileShader) X(epoxy_glCreateProgram) X(epoxy_glCreateShader) \
    X(epoxy_glDeleteBuffers) X(epoxy_glDeleteFramebuffers) X(epoxy_glDeleteProgram) X(epoxy_glDeleteRenderbuffers) \
    X(epoxy_glDeleteShader) X(epoxy_glDeleteTextures) X(epoxy_glDeleteVertexArrays) X(epoxy_glDepthFunc) \
    X(epoxy_glDepthMask) X(epoxy_glDisable) X(epoxy_glDrawArrays) X(epoxy_glDrawArraysInstanced) \
    X(epoxy_glDrawElementsInstanced) X(epoxy_glEnable) X(epoxy_glEnableVertexAttribArray) X(epoxy_glFinish) \
    X(epoxy_glFramebufferRenderbuffer) X(epoxy_glFramebufferTexture2D) X(epoxy_glGenBuffers) \
    X(epoxy_glGenFramebuffers) X(epoxy_glGenRenderbuffers) X(epoxy_glGenTextures) X(epoxy_glGenVertexArrays) \
    X(epoxy_glGetError) X(epoxy_glGetIntegerv) X(epoxy_glGetProgramInfoLog) X(epoxy_glGetProgramiv) \
    X(epoxy_glGetShaderInfoLog) X(epoxy_glGetShaderiv) X(epoxy_glGetString) X(epoxy_glGetUniformLocation) \
    X(epoxy_glLinkProgram) X(epoxy_glPixelStorei) X(epoxy_glReadPixels) X(epoxy_glRenderbufferStorageMultisample) \
    X(epoxy_glScissor) X(epoxy_glShaderSource) X(epoxy_glTexImage2D) X(epoxy_glTexParameteri) X(epoxy_glUniform1f) \
    X(epoxy_glUniform1i) X(epoxy_glUniform2f) X(epoxy_glUniform3f) X(epoxy_glUniform3fv) X(epoxy_glUniform4fv) \
    X(epoxy_glUniformMatrix4fv) X(epoxy_glUseProgram) X(epoxy_glVertexAttribDivisor) X(epoxy_glVertexAttribPointer) \
    X(epoxy_glViewport)
// clang-format on

namespace {

// Every pointer takes libepoxy's value (its own dispatch, which finds the function of the current
// context); without the library they stay null, and nothing calls them: no context can be made.
void LoadPointers() {
  static const bool loaded = [] {
    const platform::SharedLibrary& epoxy = platform::SharedLibrary::Open(VOLLEYRA_EPOXY_LIBRARY);
#define VOLLEYRA_COPY(name)                                               \
  if (auto* value = reinterpret_cast<decltype(name)*>(epoxy.Find(#name))) \
    name = *value;                                                        \
  else                                                                    \
    name = nullptr;
    VOLLEYRA_EPOXY_POINTERS(VOLLEYRA_COPY)
#undef VOLLEYRA_COPY
    return true;
  }();
  (void)loaded;
}

template <auto* Pointer, class F>
struct FirstCall;
template <auto* Pointer, class R, class... A>
struct FirstCall<Pointer, R (*)(A...)> {
  static R Call(A... args) {
    LoadPointers();
    return (*Pointer)(args...);
  }
};

}  // namespace

#define VOLLEYRA_DEFINE(name) decltype(name) name = &FirstCall<&name, decltype(name)>::Call;
VOLLEYRA_EPOXY_POINTERS(VOLLEYRA_DEFINE)
#undef VOLLEYRA_DEFINE

VOLLEYRA_FORWARD(VOLLEYRA_EPOXY_LIBRARY, bool, epoxy_has_egl, (void), ())
VOLLEYRA_FORWARD(VOLLEYRA_EPOXY_LIBRARY, int, epoxy_gl_version, (void), ())
VOLLEYRA_FORWARD(VOLLEYRA_EPOXY_LIBRARY, bool, epoxy_extension_in_string, (const char* extension_list, const char* ext),
                 (extension_list, ext))
#endif
