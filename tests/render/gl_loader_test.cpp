// The desktop's GL functions come from the driver of the context made current; a driver that
// lacks one must fail the context by name instead of leaving a null entry to be called later.
#ifndef __EMSCRIPTEN__
#include <gtest/gtest.h>

#include <cstring>

// The table itself, by its members' names, without the call macros.
#define VOLLEYRA_GL_LOADER
#include "platform/render/gl.h"

namespace platform {
namespace {

void Stub() {}
GLProc FindsAll(const char*) { return Stub; }
GLProc LacksBlit(const char* name) { return std::strcmp(name, "glBlitFramebuffer") == 0 ? nullptr : Stub; }

TEST(GLLoaderTest, ADriverLackingAFunctionFailsByNameAndLeavesNothingHalfLoaded) {
  const GLFunctions saved = gGL;
  std::string error;
  ASSERT_TRUE(LoadGLFunctions(FindsAll, error)) << error;
  EXPECT_EQ(gGL.glBlitFramebuffer, reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(Stub));

  EXPECT_FALSE(LoadGLFunctions(LacksBlit, error));
  EXPECT_EQ(error, "the OpenGL driver has no glBlitFramebuffer");
  EXPECT_EQ(gGL.glClear, nullptr);
  EXPECT_EQ(gGL.glGetIntegerv, nullptr);
  EXPECT_FALSE(CurrentGLContextIsCapable());
  gGL = saved;
}

}  // namespace
}  // namespace platform
#endif
