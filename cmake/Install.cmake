# Installs like a desktop game: the binary, its content folder, an icon and a
# freedesktop entry. The game opens "content/" relative to its working
# directory, so the entry's Path= names the installed data folder. The entry is
# written at install time, so `cmake --install --prefix` and DESTDIR both work.
include(GNUInstallDirs)

install(TARGETS tarn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content DESTINATION ${CMAKE_INSTALL_DATADIR}/tarn
        FILES_MATCHING PATTERN "*.png" PATTERN "icon.png" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/content/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME tarn.png
        OPTIONAL)
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(TARN_BINDIR \"\${prefix}/${CMAKE_INSTALL_BINDIR}\")
  set(TARN_DATADIR \"\${prefix}/${CMAKE_INSTALL_DATADIR}/tarn\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/tarn.desktop.in\"
                 \"\$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/tarn.desktop\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/tarn.desktop\")
")
