# The browser build (the `web` preset, Emscripten's toolchain). Emscripten brings GLFW, WebGL2 and
# OpenAL of its own; the header-only libraries come from Debian's packages, Box2D from the copy that
# `scripts/setup-deps web` builds from Debian's source package.
set(VOLLEYRA_WEB_DEPS "$ENV{HOME}/.cache/volleyra-web" CACHE PATH "Where setup-deps web put Box2D")

# Only these headers of /usr/include are seen, never the host's C library.
set(_web_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_web_headers}")
foreach(_dir nlohmann stb tweeny valijson)
  if(NOT EXISTS "/usr/include/${_dir}")
    message(FATAL_ERROR "/usr/include/${_dir} is missing: run scripts/setup-deps web")
  endif()
  file(CREATE_LINK "/usr/include/${_dir}" "${_web_headers}/${_dir}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${_web_headers}")
include_directories(SYSTEM "${_web_headers}")
set(STB_INCLUDE_DIR "${_web_headers}/stb")
set(TWEENY_INCLUDE_DIR "${_web_headers}/tweeny")

# valijson's own package file would put all of /usr/include on the path; this one gives its headers only.
set(_valijson_config "${CMAKE_BINARY_DIR}/web-packages/valijson")
file(WRITE "${_valijson_config}/valijsonConfig.cmake"
     "if(NOT TARGET valijson)\n  add_library(valijson INTERFACE IMPORTED)\n"
     "  target_include_directories(valijson INTERFACE \"${_web_headers}\")\nendif()\n")
set(valijson_DIR "${_valijson_config}" CACHE PATH "valijson's headers for the browser build" FORCE)

list(APPEND CMAKE_FIND_ROOT_PATH "${VOLLEYRA_WEB_DEPS}/box2d")
find_package(box2d REQUIRED PATHS "${VOLLEYRA_WEB_DEPS}/box2d" NO_DEFAULT_PATH)

# Per-target libraries the platform layer links: the browser's own.
add_library(volleyra_gl INTERFACE)
target_link_options(volleyra_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(volleyra_glfw INTERFACE)
target_link_options(volleyra_glfw INTERFACE -sUSE_GLFW=3)
add_library(volleyra_openal INTERFACE)
target_link_options(volleyra_openal INTERFACE -lopenal)
add_library(volleyra_http INTERFACE)
# Requests never use its IndexedDB store, whose opening would hold up the start (for ever when
# IndexedDB does not answer).
target_link_options(volleyra_http INTERFACE -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0)

# A phone downloads the page before it plays: the code is built for size, across the whole
# program at link time (-Oz with LTO measured 35% smaller than -O3, and no slower in the fight).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine -Oz -flto)
# Designer files are checked against their schemas by the desktop build's tests; the page packs
# the same files and carries neither the schemas nor the checker (a sixth of its code).
add_compile_definitions(VOLLEYRA_PACKED_DATA)
add_link_options(-fwasm-exceptions -Oz -flto -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -lidbfs.js
                 -sTEXTDECODER=2 -sSUPPORT_LONGJMP=0)

# The page: volleyra.html with its .js, .wasm and .data (assets and the fonts cut down to the
# glyphs the game's texts use) in the build folder's top.
function(volleyra_web_page target)
  # Debian's own Python, which has python3-fonttools (scripts/setup-deps web).
  find_program(VOLLEYRA_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(_fonts "${CMAKE_BINARY_DIR}/fonts")
  set(_regular "${_fonts}/DejaVuSans.ttf")
  set(_bold "${_fonts}/DejaVuSans-Bold.ttf")
  file(GLOB_RECURSE _texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json" "${CMAKE_SOURCE_DIR}/src/*.cpp")
  add_custom_command(
    OUTPUT "${_regular}" "${_bold}"
    COMMAND "${VOLLEYRA_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/scripts/subset-fonts" "${_fonts}"
            "${CMAKE_SOURCE_DIR}" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
            /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    DEPENDS "${CMAKE_SOURCE_DIR}/scripts/subset-fonts" ${_texts}
    COMMENT "Cutting the fonts down to the game's glyphs")
  add_custom_target(${target}_fonts DEPENDS "${_regular}" "${_bold}")
  add_dependencies(${target} ${target}_fonts)
  file(GLOB_RECURSE _assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               "${_regular};${_bold};${CMAKE_SOURCE_DIR}/src/app/web/shell.html;${_assets}")
  # Emscripten's JavaScript passes need Debian's acorn, which a node from elsewhere does not look for.
  set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
  target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src/app/web/web_main.cpp")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  target_link_options(${target} PRIVATE
    "--shell-file=${CMAKE_SOURCE_DIR}/src/app/web/shell.html"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${_regular}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "--preload-file=${_bold}@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    "--exclude-file=*.md"
    "--exclude-file=*/config/balance/*"
    "--exclude-file=*/promo/*"
    "--exclude-file=*/schema/*"
    -sEXPORTED_FUNCTIONS=[_main,_volleyra_set_hidden,_volleyra_press_back,_volleyra_start_audio,_volleyra_frames,_volleyra_game_seconds,_volleyra_fixed_seconds,_volleyra_aiming,_volleyra_turns_ended,_volleyra_outcome,_volleyra_coins,_volleyra_add_coins,_volleyra_share_answer,_malloc,_free]
    -sMINIFY_HTML=0
    -sENVIRONMENT=web
    # The code is split after the link (src/app/web/split.js): the link writes an instrumented
    # build to profile and, with the functions' names, the whole code to split.
    -sSPLIT_MODULE=1 -Wno-experimental --profiling-funcs)
endfunction()
