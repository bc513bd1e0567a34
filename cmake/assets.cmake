# The designer files the game ships, laid out as `cmake --install` lays them out. The build tree
# gets its own copy (share/volleyra in the build folder), made by the same install rule at build
# time, so a program run from the build tree never reads the source tree either.
set(VOLLEYRA_INSTALL_ASSETS "${CMAKE_INSTALL_DATADIR}/volleyra" CACHE STRING
    "Where the designer files are installed, below the prefix (Debian's games: share/games/volleyra)")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${VOLLEYRA_INSTALL_ASSETS}" COMPONENT assets
        FILES_MATCHING PATTERN "*.json"
        PATTERN "promo" EXCLUDE      # the sample list of scripts/promo-server
        PATTERN "balance" EXCLUDE)   # the balance reports for designers

set(VOLLEYRA_BUILD_ASSETS "${CMAKE_BINARY_DIR}/${VOLLEYRA_INSTALL_ASSETS}")
set(VOLLEYRA_ASSETS_FALLBACK "" CACHE PATH
    "Where the program looks for its assets when there are none beside it (empty: the build tree's copy)")
set(_fallback "${VOLLEYRA_ASSETS_FALLBACK}")
if(_fallback STREQUAL "")
  set(_fallback "${VOLLEYRA_BUILD_ASSETS}")
endif()
file(GLOB_RECURSE _shipped_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json")
set(_stamp "${CMAKE_BINARY_DIR}/CMakeFiles/volleyra_assets.stamp")
add_custom_command(
  OUTPUT "${_stamp}"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${VOLLEYRA_BUILD_ASSETS}"
  COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${CMAKE_BINARY_DIR} -P "${CMAKE_CURRENT_LIST_DIR}/stage_assets.cmake"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_stamp}"
  DEPENDS ${_shipped_assets} "${CMAKE_CURRENT_LIST_DIR}/stage_assets.cmake"
  COMMENT "Copying the designer files into the build tree" VERBATIM)
add_custom_target(volleyra_assets DEPENDS "${_stamp}")
# Everything that reads designer files links platform_data, so the copy is there before it runs.
add_dependencies(platform_data volleyra_assets)

# Beside the program: the installed layout, as a path from the program's folder.
file(RELATIVE_PATH _beside "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${VOLLEYRA_INSTALL_ASSETS}")
target_compile_definitions(platform_data PRIVATE VOLLEYRA_ASSETS_DIR="${_fallback}"
                                                 VOLLEYRA_ASSETS_BESIDE_PROGRAM="${_beside}")
