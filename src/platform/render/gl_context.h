#pragma once
// An OpenGL 3.3 core context without a visible window, for screenshots and tests: a hidden GLFW
// window when a display is there (Xvfb works), otherwise EGL on Mesa's surfaceless platform.
#include <memory>
#include <string>

namespace platform {

class OffscreenGLContext {
 public:
  // Null (with the reason in `error`) when no context can be made at all.
  static std::unique_ptr<OffscreenGLContext> Create(std::string* error = nullptr);
  virtual ~OffscreenGLContext() = default;
  virtual void MakeCurrent() = 0;
  // "glfw-hidden" or "egl-surfaceless".
  virtual const char* kind() const = 0;
};

}  // namespace platform
