#pragma once
// The few libcurl functions the HTTP backend calls, found in the library when it is first wanted.
// libcurl brings some thirty libraries with it (TLS, Kerberos, LDAP, SSH, ...): linked into the
// program they would cost every start several milliseconds of loading, most runs never make a
// request, and a headless run never does. So the game opens libcurl with its first request.
#ifndef __EMSCRIPTEN__
// Plain declarations: the type-checking macros would hide the functions whose addresses are taken.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

namespace platform {

struct CurlApi {
  decltype(&curl_global_init) global_init;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_setopt) multi_setopt;
  decltype(&curl_multi_socket_action) multi_socket_action;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;

  // The library, opened and initialised once for the process; null with `error` set when it is
  // missing or lacks a function (requests then fail as connection errors and the game goes on).
  static const CurlApi* Get(std::string& error);
};

}  // namespace platform
#endif
