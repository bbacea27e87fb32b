# The Debian package, built by CPack from the install rules (cmake/Install.cmake).
# `make package` configures a build for it: games layout, Debian's build
# flags, build paths mapped out (TARN_REPRODUCIBLE) and SOURCE_DATE_EPOCH from
# the changelog's last entry, so that two builds of one source give the same
# bytes; see the README's Install section.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-rotation circuit puzzle")
set(CPACK_PACKAGE_DESCRIPTION [[
Turn the tiles of a circuit board a quarter turn at a time until every
source's signal, followed from tile to tile, reaches the sink that carries
its own mark. Each level runs against a clock shown as an oscilloscope trace
that degrades from a clean sine wave to noise as the time runs out. Six
levels, every board generated at random; mouse or keyboard.]])
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(TARN_PACKAGE_MAINTAINER "the tarn developers <tarn@developers.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the binary's libraries: SDL2, libpng and the rest.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

# Installed as root under /usr, whatever prefix the build was configured
# with; DESTDIR staging keeps CMAKE_INSTALL_PREFIX at /usr during the staging
# install, so the desktop entry names /usr/games/tarn.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Every install rule but the list a source install keeps for its uninstall.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")

include(CPack)
