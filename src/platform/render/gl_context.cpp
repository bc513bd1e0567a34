#include "platform/render/gl_context.h"

#include "platform/render/gl.h"

#ifdef __EMSCRIPTEN__

namespace platform {

// The page's canvas is the only drawing surface a browser gives; its context comes with the window.
bool CurrentGLContextIsCapable() { return true; }

std::unique_ptr<OffscreenGLContext> OffscreenGLContext::Create(std::string* error) {
  if (error) *error = "the browser draws only to the page's canvas";
  return nullptr;
}

}  // namespace platform

#else

#include <epoxy/egl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>

namespace platform {

bool CurrentGLContextIsCapable() { return epoxy_gl_version() >= 33; }

namespace {

class GlfwHiddenContext : public OffscreenGLContext {
 public:
  explicit GlfwHiddenContext(GLFWwindow* w) : window_(w) {}
  ~GlfwHiddenContext() override {
    if (glfwGetCurrentContext() == window_) glfwMakeContextCurrent(nullptr);
    glfwDestroyWindow(window_);
  }
  void MakeCurrent() override { glfwMakeContextCurrent(window_); }
  const char* kind() const override { return "glfw-hidden"; }

 private:
  GLFWwindow* window_;
};

class EglSurfacelessContext : public OffscreenGLContext {
 public:
  EglSurfacelessContext(EGLDisplay d, EGLContext c) : display_(d), context_(c) {}
  ~EglSurfacelessContext() override {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display stays initialised: Mesa shares it per process and other contexts may use it.
  }
  void MakeCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }
  const char* kind() const override { return "egl-surfaceless"; }

 private:
  EGLDisplay display_;
  EGLContext context_;
};

std::unique_ptr<OffscreenGLContext> TryGlfw() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) return nullptr;
  if (!glfwInit()) return nullptr;  // GLFW counts nothing; a repeated init is cheap
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  GLFWwindow* w = glfwCreateWindow(64, 64, "offscreen", nullptr, nullptr);
  if (!w) return nullptr;
  glfwMakeContextCurrent(w);
  return std::make_unique<GlfwHiddenContext>(w);
}

std::unique_ptr<OffscreenGLContext> TryEgl(std::string* error) {
  if (!epoxy_has_egl()) {
    if (error) *error = "EGL is not available";
    return nullptr;
  }
  EGLDisplay d = EGL_NO_DISPLAY;
  const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (clientExt && epoxy_extension_in_string(clientExt, "EGL_MESA_platform_surfaceless")) {
    d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  if (d == EGL_NO_DISPLAY) {
    if (error) *error = "no EGL surfaceless platform";
    return nullptr;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(d, &major, &minor)) {
    if (error) *error = "eglInitialize failed";
    return nullptr;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    if (error) *error = "EGL cannot bind desktop OpenGL";
    return nullptr;
  }
  const EGLint cfgAttr[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig cfg = nullptr;
  EGLint n = 0;
  eglChooseConfig(d, cfgAttr, &cfg, 1, &n);
  const EGLint ctxAttr[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext c = eglCreateContext(d, n > 0 ? cfg : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ctxAttr);
  if (c == EGL_NO_CONTEXT) {
    if (error) *error = "eglCreateContext failed for OpenGL 3.3 core";
    return nullptr;
  }
  if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
    eglDestroyContext(d, c);
    if (error) *error = "EGL surfaceless make-current failed";
    return nullptr;
  }
  return std::make_unique<EglSurfacelessContext>(d, c);
}

}  // namespace

std::unique_ptr<OffscreenGLContext> OffscreenGLContext::Create(std::string* error) {
  // VOLLEYRA_GL=egl skips the window system, useful to check the fallback on a desktop.
  const char* force = std::getenv("VOLLEYRA_GL");
  bool eglOnly = force && std::string(force) == "egl";
  if (!eglOnly) {
    if (auto c = TryGlfw()) return c;
  }
  return TryEgl(error);
}

}  // namespace platform

#endif  // __EMSCRIPTEN__
