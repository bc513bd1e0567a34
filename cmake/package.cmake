# What `cmake --install` lays out besides the assets, and the Debian package CPack makes of it
# (scripts/package). The files a desktop needs are made at build time in the build tree's dist/.
include(runtime_depends)

set(VOLLEYRA_APP_ID "com.corvane.Volleyra")
set(VOLLEYRA_HOMEPAGE "https://corvane.example/volleyra/" CACHE STRING "The game's web page")
set(VOLLEYRA_SCREENSHOT_URL "${VOLLEYRA_HOMEPAGE}screenshots/board.png" CACHE STRING
    "The AppStream screenshot: docs/screenshots/board.png as published on the web page")
set(VOLLEYRA_MAINTAINER "Corvane <volleyra@corvane.example>" CACHE STRING "The package's maintainer")
set(VOLLEYRA_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(_dist "${CMAKE_BINARY_DIR}/dist")
set(VOLLEYRA_ASSETS_INSTALL_DIR "${CMAKE_INSTALL_PREFIX}/${VOLLEYRA_INSTALL_ASSETS}")  # for the man page

# The icon: one list of shapes, drawn as an SVG and as a PNG of every theme size.
add_executable(volleyra_icon "${CMAKE_SOURCE_DIR}/dist/icon/volleyra_icon.cpp")
target_include_directories(volleyra_icon PRIVATE "${STB_INCLUDE_DIR}")
find_library(VOLLEYRA_STB_LIBRARY NAMES stb REQUIRED)
target_link_libraries(volleyra_icon PRIVATE "${VOLLEYRA_STB_LIBRARY}")
set(_icon_outputs "${_dist}/icons/scalable/apps/${VOLLEYRA_APP_ID}.svg")
set(_icon_commands COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dist}/icons/scalable/apps"
                   COMMAND volleyra_icon "${_dist}/icons/scalable/apps/${VOLLEYRA_APP_ID}.svg")
foreach(_size ${VOLLEYRA_ICON_SIZES})
  set(_png "${_dist}/icons/${_size}x${_size}/apps/${VOLLEYRA_APP_ID}.png")
  list(APPEND _icon_outputs "${_png}")
  list(APPEND _icon_commands COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dist}/icons/${_size}x${_size}/apps"
                             COMMAND volleyra_icon "${_png}" ${_size})
endforeach()
add_custom_command(OUTPUT ${_icon_outputs} ${_icon_commands} DEPENDS volleyra_icon
                   COMMENT "Drawing the icon" VERBATIM)

# The man page and the package's changelog, with the version in them, compressed as Debian wants
# (gzip -9n: no name or time stamp, so the same source gives the same file).
configure_file("${CMAKE_SOURCE_DIR}/dist/volleyra.6" "${_dist}/volleyra.6" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/dist/changelog.in" "${_dist}/changelog" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/dist/${VOLLEYRA_APP_ID}.metainfo.xml.in"
               "${_dist}/${VOLLEYRA_APP_ID}.metainfo.xml" @ONLY)
set(_gzipped "")
foreach(_file volleyra.6 changelog)
  add_custom_command(OUTPUT "${_dist}/${_file}.gz"
                     COMMAND gzip -9nkf "${_dist}/${_file}"
                     DEPENDS "${_dist}/${_file}" VERBATIM)
  list(APPEND _gzipped "${_dist}/${_file}.gz")
endforeach()
add_custom_target(volleyra_dist ALL DEPENDS ${_icon_outputs} ${_gzipped})

install(TARGETS volleyra RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT game)
install(FILES "${CMAKE_SOURCE_DIR}/dist/${VOLLEYRA_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT game)
install(FILES "${_dist}/${VOLLEYRA_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT game)
install(DIRECTORY "${_dist}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor" COMPONENT game
        FILES_MATCHING PATTERN "*.png" PATTERN "*.svg")
# Debian keeps a package's man pages compressed.
install(FILES "${_dist}/volleyra.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT game)
install(FILES "${CMAKE_SOURCE_DIR}/dist/copyright" "${_dist}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/volleyra" COMPONENT game)

# The Debian package: volleyra_<version>_<arch>.deb in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME volleyra)
set(CPACK_PACKAGE_VERSION "${VOLLEYRA_PACKAGE_VERSION}")
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_CONTACT "${VOLLEYRA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brick-and-balls game with a monster battle")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A portrait, one-finger brick-and-balls game: drag back from the launcher,\n"
    "aim along the dotted trajectory and send a volley of balls through the\n"
    "numbered bricks. Above the board the hero fights one of five monsters;\n"
    "every broken brick makes the hero shoot. Story levels, an endless Survival\n"
    "mode, lasers, bombs, a shop and skills.")
list(JOIN CPACK_DEBIAN_PACKAGE_DESCRIPTION "" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VOLLEYRA_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# What the program links, found by dpkg-shlibdeps; what it opens at run time, and the font it draws
# its texts with, named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
volleyra_runtime_depends(_opened libglfw.so.3 libopenal.so.1 libcurl.so.4 libEGL.so.1)
list(APPEND _opened fonts-dejavu-core)
list(JOIN _opened ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")  # Mesa's drivers draw where no other GL is
include(CPack)
