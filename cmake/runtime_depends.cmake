# The Debian packages of the libraries the game opens at run time (GLFW, OpenAL, libcurl, EGL):
# they are not in the program's NEEDED list, so dpkg-shlibdeps cannot see them. Each soname is
# looked up as shlibdeps would: the package that ships the file, then that package's shlibs line.
function(volleyra_runtime_depends out)
  set(_depends "")
  foreach(_soname ${ARGN})
    find_library(_lib_${_soname} NAMES "${_soname}" NO_CACHE)
    if(NOT _lib_${_soname})
      message(WARNING "${_soname} not found: the package will not depend on it")
      continue()
    endif()
    get_filename_component(_real "${_lib_${_soname}}" REALPATH)
    execute_process(COMMAND dpkg-query -S "${_real}" OUTPUT_VARIABLE _owner
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _failed)
    if(_failed)  # merged /usr: the package may list the file under /lib
      string(REGEX REPLACE "^/usr" "" _real "${_real}")
      execute_process(COMMAND dpkg-query -S "${_real}" OUTPUT_VARIABLE _owner
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _failed)
    endif()
    if(_failed)
      message(WARNING "no Debian package ships ${_real}: the package will not depend on it")
      continue()
    endif()
    string(REGEX REPLACE ":.*" "" _package "${_owner}")  # "libglfw3:amd64: /usr/lib/..."
    string(REGEX REPLACE "^[^:]*:([^:]*):.*" "\\1" _arch "${_owner}")
    set(_depend "${_package}")
    # "libglfw 3 libglfw3 (>= 3.3.8)": the dependency the library's package asks its users for.
    execute_process(COMMAND dpkg-query --control-path "${_package}:${_arch}" shlibs
                    OUTPUT_VARIABLE _shlibs_file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_shlibs_file AND EXISTS "${_shlibs_file}")
      string(REGEX MATCH "^lib(.+)\\.so\\.(.+)$" _ "${_soname}")
      file(STRINGS "${_shlibs_file}" _lines REGEX "^lib${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ")
      if(_lines)
        list(GET _lines 0 _line)
        string(REGEX MATCH "^[^ ]+ [^ ]+ (.+)$" _ "${_line}")
        set(_depend "${CMAKE_MATCH_1}")
      endif()
    endif()
    list(APPEND _depends "${_depend}")
  endforeach()
  set(${out} "${_depends}" PARENT_SCOPE)
endfunction()
