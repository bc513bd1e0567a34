#ifndef __EMSCRIPTEN__
#include "platform/dynlib/shared_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/log.h"

namespace platform {

SharedLibrary::SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_) return;
  const char* why = dlerror();
  error_ = std::string("cannot load ") + soname + ": " + (why ? why : "not found");
  // A machine without sound or display libraries is normal for a server run: the caller falls
  // back (silence, headless), so the line goes to the log and the console stays quiet.
  Debug::Log(error_);
}

const SharedLibrary& SharedLibrary::Open(const char* soname) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<SharedLibrary>> opened;
  std::lock_guard lock(mutex);
  auto& library = opened[soname];
  if (!library) library = std::make_unique<SharedLibrary>(soname);
  return *library;
}

void* SharedLibrary::Find(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace platform
#endif
