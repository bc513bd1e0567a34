#include "platform/window/window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>

#include "platform/device/application.h"
#include "platform/device/clipboard.h"
#include "platform/input/input_system.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace platform {

namespace {

// Null until the constructor stores the pointer and again once the destructor clears it, so the
// callbacks test the result before using it.
Window* Self(GLFWwindow* w) { return static_cast<Window*>(glfwGetWindowUserPointer(w)); }

// The three ranges rely on KeyCode numbering its letters, digits and function keys consecutively,
// as GLFW does: GLFW_KEY_C is two past GLFW_KEY_A and becomes A + 2. Other keys need a case of
// their own, or they give None and OnKey drops them.
KeyCode MapKey(int key) {
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + key - GLFW_KEY_A);
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + key - GLFW_KEY_0);
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + key - GLFW_KEY_F1);
  switch (key) {
    case GLFW_KEY_ESCAPE: return KeyCode::Escape;
    case GLFW_KEY_SPACE: return KeyCode::Space;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return KeyCode::Return;
    case GLFW_KEY_BACKSPACE: return KeyCode::Backspace;
    case GLFW_KEY_TAB: return KeyCode::Tab;
    case GLFW_KEY_LEFT: return KeyCode::LeftArrow;
    case GLFW_KEY_RIGHT: return KeyCode::RightArrow;
    case GLFW_KEY_UP: return KeyCode::UpArrow;
    case GLFW_KEY_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}

}  // namespace

bool WindowPointToScreen(double cx, double cy, int winW, int winH, int fbW, int fbH, const Rect& frame,
                         Vector2& screen) {
  // These sizes are divisors below. On this early return `screen` is not written, so the caller
  // keeps the value it passed in.
  if (winW <= 0 || winH <= 0 || frame.width <= 0 || frame.height <= 0) return false;
  // Cursor coordinates are in screen units; the framebuffer may be larger on high-density displays.
  double fx = cx * fbW / winW;
  // Flips y from top-down to bottom-up. With a 540 x 960 window and a 1080 x 1920 framebuffer,
  // cursor (135, 240) gives fx = 270 and fy = 1920 - 480 = 1440; a frame filling the framebuffer
  // then yields u = 0.25 and v = 0.75.
  double fy = fbH - cy * fbH / winH;
  double u = (fx - frame.x) / frame.width, v = (fy - frame.y) / frame.height;
  bool inside = u >= 0 && u <= 1 && v >= 0 && v <= 1;
  // Clamped only after `inside` is settled, so a drag that leaves the frame still gets a point on
  // its nearest edge.
  u = std::clamp(u, 0.0, 1.0);
  v = std::clamp(v, 0.0, 1.0);
  screen = {static_cast<float>(u * Screen::width()), static_cast<float>(v * Screen::height())};
  return inside;
}

std::unique_ptr<Window> Window::Create(Engine& engine, const WindowOptions& o, std::string* error) {
  if (!glfwInit()) {
    if (error) *error = "cannot initialise GLFW (no display?)";
    return nullptr;
  }
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 0);  // drawing happens in the renderer's own frame buffer
#ifdef __EMSCRIPTEN__
  // The page's canvas only receives the resolved picture: an opaque buffer without depth, stencil
  // or its own multisampling, which the browser composites cheapest.
  glfwWindowHint(GLFW_SAMPLES, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  glfwWindowHint(GLFW_ALPHA_BITS, 0);
#endif
  GLFWwindow* w = glfwCreateWindow(std::max(90, o.width), std::max(160, o.height), o.title.c_str(), nullptr, nullptr);
  if (!w) {
    if (error) *error = "cannot open an OpenGL 3.3 window";
    return nullptr;
  }
  glfwMakeContextCurrent(w);
#ifndef __EMSCRIPTEN__
  if (std::string why; !LoadGLFunctions(glfwGetProcAddress, why)) {
    glfwDestroyWindow(w);
    if (error) *error = why;
    return nullptr;
  }
  // The browser paces frames itself and sizes the canvas from the page.
  glfwSwapInterval(o.vsync ? 1 : 0);
  glfwSetWindowSizeLimits(w, 90, 160, GLFW_DONT_CARE, GLFW_DONT_CARE);
#endif
  std::unique_ptr<Window> win(new Window(engine, w, o));
  std::string why;
  if (!engine.Service<Renderer>().AttachCurrentContext(&why)) {
    if (error) *error = why;
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  win->InstallBrowserInput();
  win->FitCanvas();
#else
  win->UpdateOutputSize();
  if (o.fullscreen) win->ToggleFullscreen();
#endif
  return win;
}

Window::Window(Engine& engine, GLFWwindow* w, const WindowOptions& o) : engine_(engine), window_(w), options_(o) {
  glfwSetWindowUserPointer(w, this);
  glfwSetMouseButtonCallback(w, OnMouseButton);
  glfwSetCursorPosCallback(w, OnCursor);
  glfwSetKeyCallback(w, OnKey);
  glfwSetScrollCallback(w, [](GLFWwindow* win, double dx, double dy) {
#ifdef __EMSCRIPTEN__
    // The browser's GLFW passes the wheel event's own deltas: pixels, about 100 a notch, and
    // positive when rolling down. A desktop GLFW passes notches, positive when rolling up.
    dx = -dx / 100.0;
    dy = -dy / 100.0;
#endif
    if (Window* self = Self(win))
      self->engine_.Service<InputSystem>().FeedScroll({static_cast<float>(dx), static_cast<float>(dy)});
  });
  glfwSetWindowFocusCallback(w, OnFocus);
  glfwSetWindowIconifyCallback(w, OnIconify);
  glfwSetWindowCloseCallback(w, OnClose);
  glfwSetFramebufferSizeCallback(w, OnFramebufferSize);
  lastTime_ = glfwGetTime();
  // "Copy link" and friends reach the desktop's clipboard while the window is open.
  Clipboard::SetBackend({[w](const std::string& text) { glfwSetClipboardString(w, text.c_str()); },
                         [w]() -> std::string {
                           const char* text = glfwGetClipboardString(w);
                           return text ? text : "";
                         }});
}

Window::~Window() {
#ifdef __EMSCRIPTEN__
  RemoveBrowserInput();
#endif
  if (window_) {
    // The renderer gives up its GL objects in DetachContext, which needs their context current;
    // glfwDestroyWindow takes the context with it, so it comes last.
    glfwMakeContextCurrent(window_);
    if (auto* r = engine_.FindService<Renderer>()) r->DetachContext();
    glfwSetWindowUserPointer(window_, nullptr);
    // The installed functions captured the window handle and must not outlive it.
    Clipboard::SetBackend({});
    glfwDestroyWindow(window_);
  }
}

void Window::Sizes(int& ww, int& wh, int& fw, int& fh) const {
#ifdef __EMSCRIPTEN__
  // The canvas's own pixels: the browser reports pointer positions in them too.
  CanvasSize(fw, fh);
  ww = fw;
  wh = fh;
#else
  glfwGetWindowSize(window_, &ww, &wh);
  glfwGetFramebufferSize(window_, &fw, &fh);
#endif
}

void Window::UpdateOutputSize() {
  int ww = 0, wh = 0, fw = 0, fh = 0;
  Sizes(ww, wh, fw, fh);
  // A minimised window can report a 0 x 0 framebuffer; such a size is not passed on.
  if (fw > 0 && fh > 0) engine_.Service<Renderer>().SetOutputSize(fw, fh);
}

// With neither flag set the call is a move. pointerHeld_ pairs presses with releases: a press
// inside the frame that ends over the bars is still released, at the clamped edge point.
void Window::FeedCursor(double x, double y, bool press, bool release) {
  int ww, wh, fw, fh;
  Sizes(ww, wh, fw, fh);
  Vector2 p;
  bool inside = WindowPointToScreen(x, y, ww, wh, fw, fh, engine_.Service<Renderer>().frameRect(), p);
  auto& input = engine_.Service<InputSystem>();
  if (press) {
    if (!inside) return;  // a press on the black bars is not a touch
    pointerHeld_ = true;
    input.FeedPointer(true, p);
  } else if (release) {
    // Drops a release whose press landed on the bars, or whose hold was already ended by losing
    // focus or being minimised.
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    input.FeedPointer(false, p);
  } else {
    input.FeedPointerMove(p);
  }
}

void Window::OnMouseButton(GLFWwindow* w, int button, int action, int) {
  Window* self = Self(w);
  if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
  double x, y;
  // The button callback carries no position, so it is asked for here.
  glfwGetCursorPos(w, &x, &y);
  self->FeedCursor(x, y, action == GLFW_PRESS, action == GLFW_RELEASE);
}

void Window::OnCursor(GLFWwindow* w, double x, double y) {
  if (Window* self = Self(w)) self->FeedCursor(x, y, false, false);
}

void Window::OnKey(GLFWwindow* w, int key, int, int action, int) {
  Window* self = Self(w);
  // Auto-repeat is dropped, so a key held down feeds one press and, later, one release.
  if (!self || action == GLFW_REPEAT) return;
#ifndef __EMSCRIPTEN__
  // Both press and release stop here; MapKey knows F11 and would otherwise pass it on to the game.
  if (key == GLFW_KEY_F11) {
    if (action == GLFW_PRESS) self->ToggleFullscreen();
    return;
  }
#endif
  KeyCode k = MapKey(key);
  if (k != KeyCode::None) self->engine_.Service<InputSystem>().FeedKey(k, action == GLFW_PRESS);
}

void Window::OnFocus(GLFWwindow* w, int focused) {
  Window* self = Self(w);
  if (self && !focused) {
    // Buttons released outside the window would otherwise stay held.
    self->engine_.Service<InputSystem>().FeedReleaseAll();
    self->pointerHeld_ = false;
  }
}

void Window::OnIconify(GLFWwindow* w, int iconified) {
  if (Window* self = Self(w)) self->SetIconified(iconified != 0);
}

void Window::SetIconified(bool iconified) {
  iconified_ = iconified;
  engine_.Service<Renderer>().SetSuspended(iconified_);
  // Restarted in both directions, so the time spent suspended does not count towards the next
  // step.
  lastTime_ = glfwGetTime();
  if (iconified_) {
    engine_.Service<InputSystem>().FeedReleaseAll();
    pointerHeld_ = false;
  }
}

void Window::OnClose(GLFWwindow* w) {
  Window* self = Self(w);
  if (!self) return;
  // GLFW raises this flag before it calls back. The loop goes by open_ and the quit request
  // instead.
  glfwSetWindowShouldClose(w, GLFW_FALSE);  // the game decides, after saving
  self->RequestClose();
}

void Window::RequestClose() {
  if (onCloseRequested) {
    onCloseRequested();
  } else {
    Application::Quit();
    Close();
  }
}

void Window::OnFramebufferSize(GLFWwindow* w, int, int) {
  if (Window* self = Self(w)) self->UpdateOutputSize();
}

// Just clears the flag: PumpFrame returns false at its next check, and the GLFW window lives on
// until the destructor.
void Window::Close() { open_ = false; }

void Window::ToggleFullscreen() {
#ifdef __EMSCRIPTEN__
  return;  // the page decides; a game key must not fight the browser's own full screen
#endif
  if (!fullscreen_) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // Without a monitor or its video mode the window stays as it is.
    if (!mode) return;
    // Must be read before the switch; afterwards these calls would report the full-screen
    // geometry, and leaving full screen restores from the saved values.
    glfwGetWindowPos(window_, &savedX_, &savedY_);
    glfwGetWindowSize(window_, &savedW_, &savedH_);
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    fullscreen_ = true;
  } else {
    glfwSetWindowMonitor(window_, nullptr, savedX_, savedY_, savedW_, savedH_, 0);
    fullscreen_ = false;
  }
  glfwSwapInterval(options_.vsync ? 1 : 0);
  UpdateOutputSize();
}

bool Window::PumpFrame() {
  if (!open_) return false;
  glfwPollEvents();
  if (!open_) return false;
  if (iconified_) {
    // Minimised: the game is paused and nothing is drawn; wake up now and then for events.
#ifndef __EMSCRIPTEN__
    glfwWaitEventsTimeout(0.25);
#endif
    lastTime_ = glfwGetTime();
    return open_ && !Application::IsQuitRequested();
  }
  double now = glfwGetTime();
  // The game keeps real speed down to 4 fps; longer stalls (dragging the window, a breakpoint, a
  // tab the browser starved) must not turn into one huge step.
  float dt = static_cast<float>(std::clamp(now - lastTime_, 0.0, 0.25));
  lastTime_ = now;
  glfwMakeContextCurrent(window_);
#ifdef __EMSCRIPTEN__
  FitCanvas();
#endif
  engine_.Frame(dt);
  glfwSwapBuffers(window_);
#ifdef __EMSCRIPTEN__
  return open_ && !Application::IsQuitRequested();  // the browser's frame callback paces us
#endif
  // Pace to maxFps when vsync is off or the display runs faster; events still flow while waiting.
  if (options_.maxFps > 0) {
    double budget = 1.0 / options_.maxFps;
    double left = budget - (glfwGetTime() - now);
    if (left > 0.001) glfwWaitEventsTimeout(left);
  }
  return open_ && !Application::IsQuitRequested();
}

}  // namespace platform
