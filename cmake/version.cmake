# The version the program and the package carry: the project's version and the commit it was built
# from. The commit comes from git at configure time (a new commit configures again); a tree that is
# not a git checkout, such as a release tarball, can pass -DVOLLEYRA_COMMIT=... or goes without.
set(VOLLEYRA_COMMIT "" CACHE STRING "The commit the build is made from (found with git when empty)")
set(_commit "${VOLLEYRA_COMMIT}")
set(_count "")
set(_when "")
find_package(Git QUIET)
if(_commit STREQUAL "" AND GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=10 HEAD
                  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE _commit
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _git_failed)
  if(_git_failed)
    set(_commit "")
  else()
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-list --count HEAD
                    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE _count
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE _when
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # Configure again when HEAD moves: to another branch, or to a new commit on this one (the
    # branch's own file may be packed away; HEAD's log grows with every move).
    set(_watch "")
    foreach(_path HEAD logs/HEAD)
      execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --path-format=absolute --git-path ${_path}
                      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE _file
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      list(APPEND _watch "${_file}")
    endforeach()
    foreach(_file ${_watch})
      if(EXISTS "${_file}")
        set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_file}")
      endif()
    endforeach()
  endif()
endif()

if(_commit STREQUAL "")
  set(VOLLEYRA_VERSION_LINE "volleyra ${PROJECT_VERSION}")
  set(VOLLEYRA_PACKAGE_VERSION "${PROJECT_VERSION}")
else()
  set(VOLLEYRA_VERSION_LINE "volleyra ${PROJECT_VERSION} (commit ${_commit})")
  # Debian orders versions by their text: the commit count keeps later builds later.
  if(_count STREQUAL "")
    set(VOLLEYRA_PACKAGE_VERSION "${PROJECT_VERSION}+git${_commit}")
  else()
    set(VOLLEYRA_PACKAGE_VERSION "${PROJECT_VERSION}+git${_count}.${_commit}")
  endif()
endif()
set(VOLLEYRA_COMMIT_ID "${_commit}")

# The release date in the changelog and the metainfo: the commit's, so a rebuild gives the same files.
set(_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(_when MATCHES "^[0-9]+$" AND _saved_epoch STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${_when}")
endif()
string(TIMESTAMP VOLLEYRA_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP VOLLEYRA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${_saved_epoch}")

# One small header, so that a new commit rebuilds only the files that print the version.
configure_file("${CMAKE_CURRENT_LIST_DIR}/volleyra_version.h.in" "${CMAKE_BINARY_DIR}/generated/volleyra_version.h" @ONLY)
