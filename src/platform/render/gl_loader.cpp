/*
 * Fills gGL, the process-wide table of OpenGL functions, through the caller's lookup. Loading is
 * all or nothing: one missing name empties the table.
 */
#ifndef __EMSCRIPTEN__
#define VOLLEYRA_GL_LOADER
#include "platform/render/gl.h"

namespace platform {

GLFunctions gGL;

bool LoadGLFunctions(GLProcLookup lookup, std::string& error) {
  GLFunctions loaded;
  const char* missing = nullptr;
// Remembers the first missing name for the error text.
#define VOLLEYRA_GL_FIND(type, name)                     \
  loaded.name = reinterpret_cast<type>(lookup(#name)); \
  if (!loaded.name && !missing) missing = #name;
  VOLLEYRA_GL_FUNCTIONS(VOLLEYRA_GL_FIND)
#undef VOLLEYRA_GL_FIND
  if (missing) {
    error = std::string("the OpenGL driver has no ") + missing;
    gGL = GLFunctions{};
    return false;
  }
  gGL = loaded;
  return true;
}

bool CurrentGLContextIsCapable() {
  if (!gGL.glGetIntegerv) return false;
  // A context older than 3.0 knows neither query: both stay 0.
  GLint major = 0, minor = 0;
  gGL.glGetIntegerv(GL_MAJOR_VERSION, &major);
  gGL.glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Version 3.3 gives 33 and passes; 3.2 gives 32 and fails.
  return major * 10 + minor >= 33;
}

}  // namespace platform
#endif
