// The browser half of the window: the canvas fills the page at the display's pixel density, and
// touches drive the game's single finger.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "platform/input/input_system.h"
#include "platform/window/window.h"

namespace platform {
namespace {
constexpr const char* kCanvas = "#canvas";
}  // namespace

void Window::CanvasSize(int& width, int& height) const {
  width = height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
}

void Window::FitCanvas() {
  double cssW = 0, cssH = 0;
  if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const double density = emscripten_get_device_pixel_ratio();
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
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  int cw = 0, ch = 0;
  self->CanvasSize(cw, ch);
  const double sx = cssW > 0 ? cw / cssW : 1, sy = cssH > 0 ? ch / cssH : 1;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const double x = t.targetX * sx, y = t.targetY * sy;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (self->touchId_ >= 0) continue;  // a second finger changes nothing
      self->touchId_ = t.identifier;
      self->FeedCursor(x, y, true, false);
    } else if (t.identifier == self->touchId_) {
      if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        self->FeedCursor(x, y, false, false);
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
