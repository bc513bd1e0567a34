#pragma once
// Renderer: the drawing backend of one engine (OpenGL 3.3 core, or WebGL2 in the browser; see gl.h). It hooks the
// engine's Draw phase and draws, into a frame of the logical screen's shape: every enabled camera by
// depth, then the 2D overlays (the UI) and whatever was recorded on draw2D() this frame.
// Without a GL context (headless) it draws nothing and only drops the 2D record each frame.
//
// Two ways to get a context:
//  - the window makes its context current and calls AttachCurrentContext(), then SetOutputSize()
//    whenever its framebuffer changes; the frame is letterboxed into it;
//  - CreateOffscreen() makes a hidden context (GLFW under a display, or EGL surfaceless) and draws
//    into a 720 x 1280 frame, for screenshots and tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw2d.h"

namespace platform {

class OffscreenGLContext;
class Camera;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int triangles = 0;  // mesh triangles drawn, every instance counted
  int cameras = 0;
  int particles = 0;
  int glyphs = 0;
  int culled = 0;  // mesh draws skipped: outside the camera's view
};

class Renderer : public EngineService {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer() override;

  // Use the GL context current on this thread (the window's).
  bool AttachCurrentContext(std::string* error = nullptr);
  // Make and use a hidden context; the frame is `width` x `height` pixels.
  bool CreateOffscreen(std::string* error = nullptr, int width = 720, int height = 1280);
  bool hasContext() const { return ready_; }
  // Frees the GL objects while the window's context is still current (the window does this as it
  // closes); drawing stops until a context is attached again.
  void DetachContext();
  const char* contextKind() const;

  // Window mode: the window's framebuffer size in pixels; the frame is fitted in with black bars.
  void SetOutputSize(int framebufferWidth, int framebufferHeight);
  // Where the frame lies in the window's framebuffer (pixels, origin bottom-left).
  Rect frameRect() const { return frameRect_; }
  // Skip drawing (a minimised window); the 2D record is still dropped every frame.
  void SetSuspended(bool suspended) { suspended_ = suspended; }

  // Immediate 2D drawing, flushed after the cameras at the end of this frame.
  Draw2D& draw2D() { return draw2d_; }
  // Called every drawn frame after the cameras, in order of `order`; returns an id for RemoveOverlay.
  int AddOverlay(std::function<void(Draw2D&)> draw, int order = 0);
  void RemoveOverlay(int id);

  // Draws a frame now (the Draw hook does this every frame).
  void RenderFrame();
  // The last drawn frame as RGBA rows, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  // Writes the last drawn frame as PNG.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

  const RenderStats& stats() const { return stats_; }
  // Waits until the GPU has finished the frame (benchmarks).
  void Finish();

  struct Backend;

 private:
  void Setup();
  Engine& engine_;
  int hookId_ = 0, clearHookId_ = 0;
  bool ready_ = false;
  bool suspended_ = false;
  bool offscreen_ = false;
  int outputW_ = 720, outputH_ = 1280;
  Rect frameRect_{0, 0, 720, 1280};
  std::unique_ptr<OffscreenGLContext> offscreenContext_;
  std::unique_ptr<Backend> gl_;
  Draw2D draw2d_;
  struct Overlay {
    int id;
    int order;
    std::function<void(Draw2D&)> draw;
  };
  std::vector<Overlay> overlays_;
  int nextOverlayId_ = 1;
  RenderStats stats_;
};

}  // namespace platform
