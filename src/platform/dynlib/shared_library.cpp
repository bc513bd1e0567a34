#ifndef __EMSCRIPTEN__
#include "platform/dynlib/shared_library.h"

#include <dlfcn.h>

#include "platform/core/log.h"

namespace platform {

SharedLibrary::SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_) return;
  const char* why = dlerror();
  Debug::LogError(std::string("cannot load ") + soname + ": " + (why ? why : "not found"));
}

void* SharedLibrary::Find(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace platform
#endif
