/*
 * Resolves libcurl's functions at run time and hands the rest of the program one shared table of
 * them. CurlApi::Get triggers Load on its first call; Load opens the library, fills the table
 * through Find and runs curl_global_init. The outcome, good or bad, stays in a static for the life
 * of the process.
 */
#ifndef __EMSCRIPTEN__
#include "platform/net/curl_api.h"

#include "platform/dynlib/shared_library.h"

namespace platform {
namespace {

template <typename F>
bool Find(const SharedLibrary& library, const char* name, F& out, std::string& missing) {
  // The name must match the type of F, since the cast cannot check it. Only the first absent name
  // is kept: if curl_multi_setopt and curl_easy_init are both absent, the error names
  // curl_multi_setopt.
  out = reinterpret_cast<F>(library.Find(name));
  if (!out && missing.empty()) missing = name;
  return out != nullptr;
}

struct Loaded {
  CurlApi api{};
  std::string error;
};

Loaded Load() {
  Loaded l;
  const SharedLibrary& library = SharedLibrary::Open(VOLLEYRA_CURL_LIBRARY);
  if (!library.loaded()) {
    l.error = library.error();
    return l;
  }
  std::string missing;
  CurlApi& a = l.api;
  Find(library, "curl_global_init", a.global_init, missing);
  Find(library, "curl_multi_init", a.multi_init, missing);
  Find(library, "curl_multi_cleanup", a.multi_cleanup, missing);
  Find(library, "curl_multi_add_handle", a.multi_add_handle, missing);
  Find(library, "curl_multi_remove_handle", a.multi_remove_handle, missing);
  Find(library, "curl_multi_setopt", a.multi_setopt, missing);
  Find(library, "curl_multi_socket_action", a.multi_socket_action, missing);
  Find(library, "curl_multi_info_read", a.multi_info_read, missing);
  Find(library, "curl_easy_init", a.easy_init, missing);
  Find(library, "curl_easy_cleanup", a.easy_cleanup, missing);
  Find(library, "curl_easy_setopt", a.easy_setopt, missing);
  Find(library, "curl_easy_getinfo", a.easy_getinfo, missing);
  Find(library, "curl_easy_strerror", a.easy_strerror, missing);
  // global_init is called only once every lookup has succeeded, so its pointer cannot be null
  // there.
  if (!missing.empty()) {
    l.error = VOLLEYRA_CURL_LIBRARY " has no " + missing;
  } else if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.error = "cannot initialise " VOLLEYRA_CURL_LIBRARY;
  }
  return l;
}

}  // namespace

const CurlApi* CurlApi::Get(std::string& error) {
  // A failed load is remembered too: later calls return the same error without trying again. On
  // success `error` is left untouched.
  static const Loaded loaded = Load();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.api;
}

}  // namespace platform
#endif
