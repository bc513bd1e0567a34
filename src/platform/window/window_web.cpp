// The browser half of the window: the canvas fills the page at the display's pixel density (up to
// a cap the page sets), and touches drive the game's single finger.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/device/clipboard.h"
#include "platform/input/input_system.h"
#include "platform/window/density_governor.h"
#include "platform/window/window.h"

namespace platform {
namespace {
constexpr const char* kCanvas = "#canvas";

// The most pixels per CSS pixel the drawing buffer may have (the governor lowers it further while
// the frames themselves say the GPU cannot keep up). Past 2x a phone's pixels cost more than twice
// those of 2x for detail nobody sees at arm's length. Below that, the page's measured fill rate
// (Module.volleyraSampleBudget, the samples a frame can afford) lowers it, down to 1x, keeping
// room for 2x multisampling (a pixel shaded costs more than a sample stored) unless the page
// turned multisampling off as too dear (Module.volleyraMultisampling).
double DrawingDensity(double cssW, double cssH) {
  double density = std::min(emscripten_get_device_pixel_ratio(), 2.0);
  const double budget = EM_ASM_DOUBLE({ return Module.volleyraSampleBudget || 0; });
  const double room = EM_ASM_DOUBLE({ return Module.volleyraMultisampling === false ? 1 : 2; });
  if (budget > 0 && cssW * cssH > 0) density = std::min(density, std::max(1.0, std::sqrt(budget / (room * cssW * cssH))));
  return std::max(0.5, density);
}

// The canvas's layout size in CSS pixels. Not its on-screen box: on a phone held sideways the page
// turns the canvas a quarter (Module.volleyraTurned), and the box is then the other way round.
void CssSize(double& w, double& h) {
  w = EM_ASM_DOUBLE({ return Module.canvas.clientWidth; });
  h = EM_ASM_DOUBLE({ return Module.canvas.clientHeight; });
}

// The page has one canvas, so one governor; it learns from the frames FitCanvas sees.
DensityGovernor& Governor() {
  static DensityGovernor governor;
  return governor;
}

std::string& CopiedText() {
  static std::string text;
  return text;
}

// A touch's point on the canvas in CSS pixels, through the quarter turn when the page made one.
void TouchPoint(const EmscriptenTouchPoint& t, double& x, double& y) {
  x = t.targetX;
  y = t.targetY;
  EM_ASM({
    if (!Module.volleyraTurned) return;
    var r = Module.canvas.getBoundingClientRect();
    HEAPF64[$0 >> 3] = $2 - r.top;    // the canvas's x runs down the screen
    HEAPF64[$1 >> 3] = r.right - $3;  // and its y to the left
  }, &x, &y, static_cast<double>(t.clientY), static_cast<double>(t.clientX));
}
}  // namespace

void Window::CanvasSize(int& width, int& height) const {
  width = height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
}

void Window::FitCanvas() {
  double cssW = 0, cssH = 0;
  CssSize(cssW, cssH);
  if (cssW <= 0 || cssH <= 0) return;
  // Called once a frame, before it is drawn.
  DensityGovernor& governor = Governor();
  governor.SetRange(DrawingDensity(cssW, cssH), 1.0);
  governor.Frame(emscripten_get_now() / 1000);
  const double density = governor.density();
  const int w = std::max(1, static_cast<int>(std::lround(cssW * density)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * density)));
  int cw = 0, ch = 0;
  CanvasSize(cw, ch);
  if (cw != w || ch != h) emscripten_set_canvas_element_size(kCanvas, w, h);
  UpdateOutputSize();
}

int Window::OnTouch(int eventType, const EmscriptenTouchEvent* e, void* data) {
  auto* self = static_cast<Window*>(data);
  // Touch positions are in CSS pixels of the canvas; the frame is mapped in canvas pixels.
  double cssW = 0, cssH = 0;
  CssSize(cssW, cssH);
  int cw = 0, ch = 0;
  self->CanvasSize(cw, ch);
  const double sx = cssW > 0 ? cw / cssW : 1, sy = cssH > 0 ? ch / cssH : 1;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    double x = 0, y = 0;
    TouchPoint(t, x, y);
    x *= sx;
    y *= sy;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (self->touchId_ >= 0) continue;  // a second finger changes nothing
      self->touchId_ = t.identifier;
      self->FeedCursor(x, y, true, false);
    } else if (t.identifier == self->touchId_) {
      if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        self->FeedCursor(x, y, false, false);
      } else if (eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        // The system took the finger (its own gesture, a call): no release, so no volley.
        if (self->pointerHeld_) self->engine_.Service<InputSystem>().FeedPointerCancel();
        self->pointerHeld_ = false;
        self->touchId_ = -1;
      } else {
        self->FeedCursor(x, y, false, true);
        self->touchId_ = -1;
      }
    }
  }
  return EM_TRUE;  // no scrolling or zooming, and no mouse events made up from the touch
}

void Window::InstallBrowserInput() {
  // The browser's GLFW turns touches into left-button presses at the last mouse position, which
  // would put a second, misplaced finger down; the touches are ours alone.
  EM_ASM({
    var canvas = Module['canvas'];
    canvas.removeEventListener('touchmove', GLFW.onMousemove, true);
    canvas.removeEventListener('touchstart', GLFW.onMouseButtonDown, true);
    canvas.removeEventListener('touchcancel', GLFW.onMouseButtonUp, true);
    canvas.removeEventListener('touchend', GLFW.onMouseButtonUp, true);
  });
  // The browser's GLFW has no clipboard: "Copy link" goes to the page's, and is kept here to read back.
  Clipboard::SetBackend({[](const std::string& text) {
                           CopiedText() = text;
                           EM_ASM({
                             if (navigator.clipboard && navigator.clipboard.writeText)
                               navigator.clipboard.writeText(UTF8ToString($0)).catch(function () {});
                           }, text.c_str());
                         },
                         [] { return CopiedText(); }});
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &Window::OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &Window::OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &Window::OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &Window::OnTouch);
}

void Window::RemoveBrowserInput() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
}

}  // namespace platform
#endif
