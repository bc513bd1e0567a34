#pragma once
// The GL API of this target: desktop OpenGL 3.3 core through libepoxy, OpenGL ES 3 (WebGL2) in the
// browser. Every file that calls GL includes this one instead of a GL header of its own.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform {
// True when the current context can run the renderer's shaders (GL 3.3 core, or ES 3 / WebGL2).
bool CurrentGLContextIsCapable();
}  // namespace platform
