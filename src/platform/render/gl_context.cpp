/*
 * Makes an OpenGL context that needs no visible window and loads the GL function table through it.
 * Create first tries a hidden GLFW window if the environment names a display, then falls back to
 * surfaceless EGL; in a browser build it just reports failure. Both attempts make their context
 * current before calling LoadGLFunctions, because GLFW's lookup needs a current context, so a
 * successful Create returns with the new context current. The returned object owns the window or
 * EGL context and releases it on destruction.
 */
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

#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <cstring>

#include "platform/dynlib/shared_library.h"

namespace platform {

namespace {

// EGL, opened only when a drawing context without a window system is wanted (screenshots and
// benchmarks on a machine without a display).
struct EglApi {
  decltype(&eglGetProcAddress) GetProcAddress;
  decltype(&eglQueryString) QueryString;
  decltype(&eglInitialize) Initialize;
  decltype(&eglBindAPI) BindAPI;
  decltype(&eglChooseConfig) ChooseConfig;
  decltype(&eglCreateContext) CreateContext;
  decltype(&eglDestroyContext) DestroyContext;
  decltype(&eglMakeCurrent) MakeCurrent;
  PFNEGLGETPLATFORMDISPLAYEXTPROC GetPlatformDisplayEXT;  // an extension: may stay null

  // Null when libEGL is missing or lacks one of the core functions.
  static const EglApi* Get() {
    // Filled once, on the first call, and kept for the rest of the process, so a library that was
    // missing then is not looked for again. The language guarantees that concurrent first calls
    // run the lambda a single time.
    static const EglApi api = [] {
      const SharedLibrary& library = SharedLibrary::Open("libEGL.so.1");
      EglApi a{};
      a.GetProcAddress = reinterpret_cast<decltype(a.GetProcAddress)>(library.Find("eglGetProcAddress"));
      a.QueryString = reinterpret_cast<decltype(a.QueryString)>(library.Find("eglQueryString"));
      a.Initialize = reinterpret_cast<decltype(a.Initialize)>(library.Find("eglInitialize"));
      a.BindAPI = reinterpret_cast<decltype(a.BindAPI)>(library.Find("eglBindAPI"));
      a.ChooseConfig = reinterpret_cast<decltype(a.ChooseConfig)>(library.Find("eglChooseConfig"));
      a.CreateContext = reinterpret_cast<decltype(a.CreateContext)>(library.Find("eglCreateContext"));
      a.DestroyContext = reinterpret_cast<decltype(a.DestroyContext)>(library.Find("eglDestroyContext"));
      a.MakeCurrent = reinterpret_cast<decltype(a.MakeCurrent)>(library.Find("eglMakeCurrent"));
      // An extension entry point need not be exported by libEGL itself, so this one is asked for
      // through eglGetProcAddress instead of Find.
      if (a.GetProcAddress)
        a.GetPlatformDisplayEXT =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(a.GetProcAddress("eglGetPlatformDisplayEXT"));
      return a;
    }();
    // GetPlatformDisplayEXT is left out of this test; TryEgl checks it separately and reports its
    // own reason.
    bool complete = api.GetProcAddress && api.QueryString && api.Initialize && api.BindAPI && api.ChooseConfig &&
                    api.CreateContext && api.DestroyContext && api.MakeCurrent;
    return complete ? &api : nullptr;
  }
};

// Whether the space-separated extension list `list` names `name` exactly.
bool HasExtension(const char* list, const char* name) {
  size_t n = std::strlen(name);
  // A plain substring search would accept a longer name. Looking for "EGL_KHR_image" in
  // "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by '_' and is skipped, the
  // second is preceded by a space and ends the string, so it counts. `name` must not be empty,
  // because the search advances by its length.
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
    bool starts = p == list || p[-1] == ' ';
    bool ends = p[n] == ' ' || p[n] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

// Get() is dereferenced unchecked: TryEgl passes this function on only after it has found Get()
// non-null.
GLProc EglLookup(const char* name) { return EglApi::Get()->GetProcAddress(name); }

class GlfwHiddenContext : public OffscreenGLContext {
 public:
  explicit GlfwHiddenContext(GLFWwindow* w) : window_(w) {}
  ~GlfwHiddenContext() override {
    // Detaches only if this window's context is the current one, so that destroying one object
    // leaves another current GLFW context in place.
    if (glfwGetCurrentContext() == window_) glfwMakeContextCurrent(nullptr);
    glfwDestroyWindow(window_);
  }
  void MakeCurrent() override { glfwMakeContextCurrent(window_); }
  const char* kind() const override { return "glfw-hidden"; }

 private:
  GLFWwindow* window_;
};

// With no surface bound there is no default framebuffer to draw into, so rendering has to target a
// framebuffer object.
class EglSurfacelessContext : public OffscreenGLContext {
 public:
  EglSurfacelessContext(EGLDisplay d, EGLContext c) : display_(d), context_(c) {}
  ~EglSurfacelessContext() override {
    const EglApi* egl = EglApi::Get();
    // EGL merely marks a context for deletion while it is still current, so it is released before
    // being destroyed.
    egl->MakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    egl->DestroyContext(display_, context_);
    // The display stays initialised: Mesa shares it per process and other contexts may use it.
  }
  void MakeCurrent() override { EglApi::Get()->MakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }
  const char* kind() const override { return "egl-surfaceless"; }

 private:
  EGLDisplay display_;
  EGLContext context_;
};

std::unique_ptr<OffscreenGLContext> TryGlfw(std::string* error) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An unset and an empty variable both count as no display. `error` stays untouched here, since
  // TryEgl runs next and sets its own reason if it fails too.
  if ((!display || !*display) && (!wayland || !*wayland)) return nullptr;
  if (!glfwInit()) return nullptr;  // GLFW counts nothing; a repeated init is cheap
  // Window hints are global to GLFW and persist between windows, so values set earlier elsewhere
  // are cleared first.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  GLFWwindow* w = glfwCreateWindow(64, 64, "offscreen", nullptr, nullptr);
  if (!w) return nullptr;
  glfwMakeContextCurrent(w);
  // Takes ownership before the functions are loaded, so the early return below also destroys the
  // window.
  auto context = std::make_unique<GlfwHiddenContext>(w);
  std::string why;
  if (!LoadGLFunctions(glfwGetProcAddress, why)) {
    if (error) *error = why;
    return nullptr;
  }
  return context;
}

std::unique_ptr<OffscreenGLContext> TryEgl(std::string* error) {
  const EglApi* egl = EglApi::Get();
  if (!egl) {
    if (error) *error = "EGL is not available";
    return nullptr;
  }
  EGLDisplay d = EGL_NO_DISPLAY;
  // Querying without a display returns the client extensions, or null where EGL does not support
  // that query.
  const char* clientExt = egl->QueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (clientExt && egl->GetPlatformDisplayEXT && HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
    d = egl->GetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  if (d == EGL_NO_DISPLAY) {
    if (error) *error = "no EGL surfaceless platform";
    return nullptr;
  }
  EGLint major = 0, minor = 0;
  if (!egl->Initialize(d, &major, &minor)) {
    if (error) *error = "eglInitialize failed";
    return nullptr;
  }
  // The bound API is per-thread state and defaults to OpenGL ES, so this must come before
  // eglCreateContext for a desktop context.
  if (!egl->BindAPI(EGL_OPENGL_API)) {
    if (error) *error = "EGL cannot bind desktop OpenGL";
    return nullptr;
  }
  // EGL_SURFACE_TYPE defaults to window support, which would rule out configs on a platform that
  // has no windows; asking for pbuffer support replaces that default.
  const EGLint cfgAttr[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig cfg = nullptr;
  EGLint n = 0;
  egl->ChooseConfig(d, cfgAttr, &cfg, 1, &n);
  const EGLint ctxAttr[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // If no config matched, `n` is still 0 and the context is requested without a config, which
  // succeeds only where the driver supports that.
  EGLContext c = egl->CreateContext(d, n > 0 ? cfg : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ctxAttr);
  if (c == EGL_NO_CONTEXT) {
    if (error) *error = "eglCreateContext failed for OpenGL 3.3 core";
    return nullptr;
  }
  if (!egl->MakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
    // No wrapper owns the context yet, so it is destroyed by hand; from the make_unique below on,
    // the destructor does it.
    egl->DestroyContext(d, c);
    if (error) *error = "EGL surfaceless make-current failed";
    return nullptr;
  }
  auto context = std::make_unique<EglSurfacelessContext>(d, c);
  std::string why;
  if (!LoadGLFunctions(EglLookup, why)) {
    if (error) *error = why;
    return nullptr;
  }
  return context;
}

}  // namespace

std::unique_ptr<OffscreenGLContext> OffscreenGLContext::Create(std::string* error) {
  // VOLLEYRA_GL=egl skips the window system, useful to check the fallback on a desktop.
  const char* force = std::getenv("VOLLEYRA_GL");
  bool eglOnly = force && std::string(force) == "egl";
  if (!eglOnly) {
    if (auto c = TryGlfw(error)) return c;
  }
  // Reached when GLFW was skipped or failed; a failure here overwrites any reason that TryGlfw
  // left.
  return TryEgl(error);
}

}  // namespace platform

#endif  // __EMSCRIPTEN__
