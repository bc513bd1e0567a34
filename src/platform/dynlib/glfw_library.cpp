// The GLFW functions the window and the drawing context call, forwarded into libglfw, which is
// opened with the first of them.
#ifndef __EMSCRIPTEN__
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/dynlib/shared_library.h"

// Fixes the library argument, so each entry below gives only return type, name, parameters and
// call arguments. The arguments keep their own parentheses because the macro pastes them straight
// after the function pointer: (hint, value) becomes fn(hint, value), and () becomes fn(). The
// signature has to match the declaration in glfw3.h, since the pointer found by name is cast to
// the type of that declaration.
#define FORWARD(ret, name, params, args) VOLLEYRA_FORWARD(VOLLEYRA_GLFW_LIBRARY, ret, name, params, args)

// Each function looks up its pointer once, on its first call, and keeps the result in a static,
// even when it is null. Without the library or the symbol a call does nothing and returns a zero
// value: glfwInit gives 0, which is GLFW_FALSE, glfwCreateWindow gives null and glfwGetTime gives
// 0.0. Output parameters are then left unwritten, as with width and height in glfwGetWindowSize,
// so a caller has to check that start-up succeeded before relying on them. A GLFW function newly
// used by the program needs its own entry here, with its arguments in the same order as its
// parameters.
FORWARD(int, glfwInit, (void), ())
FORWARD(void, glfwDefaultWindowHints, (void), ())
FORWARD(void, glfwWindowHint, (int hint, int value), (hint, value))
FORWARD(GLFWwindow*, glfwCreateWindow, (int width, int height, const char* title, GLFWmonitor* monitor, GLFWwindow* share),
        (width, height, title, monitor, share))
FORWARD(void, glfwDestroyWindow, (GLFWwindow* window), (window))
FORWARD(void, glfwMakeContextCurrent, (GLFWwindow* window), (window))
FORWARD(GLFWwindow*, glfwGetCurrentContext, (void), ())
FORWARD(GLFWglproc, glfwGetProcAddress, (const char* procname), (procname))
FORWARD(void, glfwSwapInterval, (int interval), (interval))
FORWARD(void, glfwSwapBuffers, (GLFWwindow* window), (window))
FORWARD(double, glfwGetTime, (void), ())
FORWARD(void, glfwPollEvents, (void), ())
FORWARD(void, glfwWaitEventsTimeout, (double timeout), (timeout))
FORWARD(GLFWmonitor*, glfwGetPrimaryMonitor, (void), ())
FORWARD(const GLFWvidmode*, glfwGetVideoMode, (GLFWmonitor* monitor), (monitor))
FORWARD(void, glfwSetWindowMonitor,
        (GLFWwindow* window, GLFWmonitor* monitor, int xpos, int ypos, int width, int height, int refreshRate),
        (window, monitor, xpos, ypos, width, height, refreshRate))
FORWARD(void, glfwSetWindowSizeLimits, (GLFWwindow* window, int minwidth, int minheight, int maxwidth, int maxheight),
        (window, minwidth, minheight, maxwidth, maxheight))
FORWARD(void, glfwSetWindowShouldClose, (GLFWwindow* window, int value), (window, value))
FORWARD(void, glfwSetWindowUserPointer, (GLFWwindow* window, void* pointer), (window, pointer))
FORWARD(void*, glfwGetWindowUserPointer, (GLFWwindow* window), (window))
FORWARD(void, glfwGetWindowSize, (GLFWwindow* window, int* width, int* height), (window, width, height))
FORWARD(void, glfwGetWindowPos, (GLFWwindow* window, int* xpos, int* ypos), (window, xpos, ypos))
FORWARD(void, glfwGetFramebufferSize, (GLFWwindow* window, int* width, int* height), (window, width, height))
FORWARD(void, glfwGetCursorPos, (GLFWwindow* window, double* xpos, double* ypos), (window, xpos, ypos))
FORWARD(const char*, glfwGetClipboardString, (GLFWwindow* window), (window))
FORWARD(void, glfwSetClipboardString, (GLFWwindow* window, const char* string), (window, string))
FORWARD(GLFWwindowiconifyfun, glfwSetWindowIconifyCallback, (GLFWwindow* window, GLFWwindowiconifyfun callback),
        (window, callback))
FORWARD(GLFWwindowfocusfun, glfwSetWindowFocusCallback, (GLFWwindow* window, GLFWwindowfocusfun callback),
        (window, callback))
FORWARD(GLFWwindowclosefun, glfwSetWindowCloseCallback, (GLFWwindow* window, GLFWwindowclosefun callback),
        (window, callback))
FORWARD(GLFWmousebuttonfun, glfwSetMouseButtonCallback, (GLFWwindow* window, GLFWmousebuttonfun callback),
        (window, callback))
FORWARD(GLFWkeyfun, glfwSetKeyCallback, (GLFWwindow* window, GLFWkeyfun callback), (window, callback))
FORWARD(GLFWscrollfun, glfwSetScrollCallback, (GLFWwindow* window, GLFWscrollfun callback), (window, callback))
FORWARD(GLFWframebuffersizefun, glfwSetFramebufferSizeCallback, (GLFWwindow* window, GLFWframebuffersizefun callback),
        (window, callback))
FORWARD(GLFWcursorposfun, glfwSetCursorPosCallback, (GLFWwindow* window, GLFWcursorposfun callback),
        (window, callback))
#endif
