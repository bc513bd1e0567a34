#pragma once
// The desktop window: a resizable portrait window (9:16) whose frame is letterboxed into it with
// black bars. The mouse acts as the finger (left button), Escape and Space reach the game's input,
// F11 toggles full screen, and the close button asks the game to save and quit. Nothing is drawn
// and the game is paused while the window is minimised. Frames are paced to 60 per second.
// In the browser the window is the page's canvas: the first touch is the finger, the canvas fills
// the page, and the browser paces frames.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"

struct GLFWwindow;

namespace platform {

class Renderer;

struct WindowOptions {
  std::string title = "Volleyra";
  int width = 540;   // initial size in screen coordinates; the frame keeps 9:16 inside it
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;
  int maxFps = 60;
};

// Where a cursor position (window coordinates, origin top-left) lands on the logical screen
// (origin bottom-left); false when it is in the black bars.
bool WindowPointToScreen(double cursorX, double cursorY, int windowW, int windowH, int framebufferW,
                         int framebufferH, const Rect& frameRect, Vector2& screen);

// Destroy the window before its engine: it hands the renderer's GL objects back as it closes.
class Window {
 public:
  // Opens the window, makes its GL context current and attaches the engine's Renderer to it.
  static std::unique_ptr<Window> Create(Engine& engine, const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // One iteration of the main loop: events, one engine frame (skipped while minimised), present,
  // pacing. False once the loop should end (the window closed or the game asked to quit).
  bool PumpFrame();

  // The close button (or the window manager) asks to close. The handler should save and then call
  // Close(); without a handler the window closes and the game's quit request is raised.
  std::function<void()> onCloseRequested;
  void Close();
  bool isOpen() const { return open_; }
  // What the close button does: the handler if there is one, else close and raise the quit request.
  void RequestClose();

  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  bool iconified() const { return iconified_; }
  // Paused and drawn no more (a minimised window, a hidden browser tab), or back again.
  void SetIconified(bool iconified);
  GLFWwindow* handle() const { return window_; }

 private:
  Window(Engine& engine, GLFWwindow* w, const WindowOptions& o);
  void FeedCursor(double x, double y, bool press, bool release);
  void UpdateOutputSize();
  // Window and framebuffer sizes for mapping the cursor onto the frame.
  void Sizes(int& windowW, int& windowH, int& framebufferW, int& framebufferH) const;
#ifdef __EMSCRIPTEN__
  // In the browser (window_web.cpp): touches drive the finger, the canvas follows the page's size.
  void InstallBrowserInput();
  void RemoveBrowserInput();
  void FitCanvas();
  void CanvasSize(int& width, int& height) const;
  static int OnTouch(int eventType, const struct EmscriptenTouchEvent* event, void* self);
  long touchId_ = -1;  // the finger that counts; others are ignored until it lifts
#endif

  static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
  static void OnCursor(GLFWwindow* w, double x, double y);
  static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void OnFocus(GLFWwindow* w, int focused);
  static void OnIconify(GLFWwindow* w, int iconified);
  static void OnClose(GLFWwindow* w);
  static void OnFramebufferSize(GLFWwindow* w, int width, int height);

  Engine& engine_;
  GLFWwindow* window_;
  WindowOptions options_;
  bool open_ = true;
  bool fullscreen_ = false;
  bool iconified_ = false;
  bool pointerHeld_ = false;
  int savedX_ = 0, savedY_ = 0, savedW_ = 0, savedH_ = 0;
  double lastTime_ = 0;
};

}  // namespace platform
