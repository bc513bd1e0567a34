// Window, GL and sound libraries are opened on first use; one that is absent leaves the caller to
// fall back (headless, silent) with a line in the log and nothing on the console.
#ifndef __EMSCRIPTEN__
#include <gtest/gtest.h>

#include "platform/dynlib/shared_library.h"
#include "log_capture.h"

namespace platform {
namespace {

TEST(SharedLibraryTest, AnAbsentLibraryFindsNothingAndIsLoggedOnceQuietly) {
  testsupport::LogCapture log;
  const SharedLibrary& absent = SharedLibrary::Open("libvolleyra-absent.so.9");
  EXPECT_EQ(absent.Find("glfwInit"), nullptr);
  EXPECT_EQ(&SharedLibrary::Open("libvolleyra-absent.so.9"), &absent);  // opened once
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("cannot load libvolleyra-absent.so.9"), std::string::npos);
  EXPECT_TRUE(log.errors.empty());

  // A present one finds its functions.
  EXPECT_NE(SharedLibrary::Open("libc.so.6").Find("strlen"), nullptr);
}

}  // namespace
}  // namespace platform
#endif
