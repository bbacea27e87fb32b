# Installs like a Linux game. The command `tarn` is a small launcher
# (packaging/tarn.sh.in) that gives the game a working folder of the player's
# own and starts the real binary from a private folder; the game itself opens
# "content/" relative to its working folder and is unchanged.
#
# Two layouts, both also under DESTDIR:
#   source install (default)     TARN_GAMES_LAYOUT=ON (the Debian package)
#   bin/tarn                     games/tarn                  the launcher
#   libexec/tarn/tarn            lib/games/tarn/tarn         the game binary
#   share/tarn/content/          share/games/tarn/content/   the images
# Icons, the desktop entry, the AppStream metainfo, the man page and the docs
# go to the same places in both.
include(GNUInstallDirs)

if(TARN_GAMES_LAYOUT)
  set(TARN_INSTALL_COMMANDDIR games)
  set(TARN_INSTALL_GAMEDIR lib/games/tarn)
  set(TARN_INSTALL_GAMEDATADIR share/games/tarn)
else()
  set(TARN_INSTALL_COMMANDDIR ${CMAKE_INSTALL_BINDIR})
  set(TARN_INSTALL_GAMEDIR ${CMAKE_INSTALL_LIBEXECDIR}/tarn)
  set(TARN_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/tarn)
endif()

# Every folder the install makes gets the same mode, whatever the umask: the
# package's file list must not depend on who built it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS tarn RUNTIME DESTINATION ${TARN_INSTALL_GAMEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/content/pcb.png ${PROJECT_SOURCE_DIR}/content/ui.png
              ${PROJECT_SOURCE_DIR}/content/hugefont.png
        DESTINATION ${TARN_INSTALL_GAMEDATADIR}/content)

# One icon per usual size, each drawn at that size by the artwork generator.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${packaging}/icons/tarn-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tarn.png)
endforeach()

install(FILES ${packaging}/tarn.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The launcher finds the game and its data relative to where it is, and the
# desktop entry names the launcher by its final path: both are written at
# install time, when the prefix is known (`cmake --install --prefix` may
# change it). That step also compresses the docs and trims a stripped binary;
# everything it installs is made then, so an install needs no build target
# but the game's.
install(CODE "
  set(TARN_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(TARN_PACKAGING_DIR \"${packaging}\")
  set(TARN_WORK_DIR \"${CMAKE_CURRENT_BINARY_DIR}/packaging\")
  set(TARN_VERSION \"${PROJECT_VERSION}\")
  set(TARN_COMMANDDIR \"${TARN_INSTALL_COMMANDDIR}\")
  set(TARN_GAMEDIR \"${TARN_INSTALL_GAMEDIR}\")
  set(TARN_GAMEDATADIR \"${TARN_INSTALL_GAMEDATADIR}\")
  set(TARN_APPLICATIONSDIR \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(TARN_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(TARN_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
  set(TARN_OBJCOPY \"${CMAKE_OBJCOPY}\")
  include(\"${packaging}/install_steps.cmake\")
")

# Last of all, a source install lists what it put under its prefix, for
# scripts/uninstall.sh. It must stay the last install rule, to see every
# file. The Debian package leaves it out (cmake/Package.cmake): dpkg keeps its
# own list.
install(CODE "
  set(TARN_GAMEDIR \"${TARN_INSTALL_GAMEDIR}\")
  set(TARN_GAMEDATADIR \"${TARN_INSTALL_GAMEDATADIR}\")
  set(TARN_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
  include(\"${packaging}/install_manifest.cmake\")
" COMPONENT source_install_manifest)
