# Runs at install time (cmake --install, or CPack's staging install), from the
# install(CODE) in cmake/Install.cmake, which sets:
#   TARN_PACKAGING_DIR    this folder
#   TARN_WORK_DIR         a build folder for the written files
#   TARN_COMMANDDIR, TARN_GAMEDIR, TARN_GAMEDATADIR, TARN_APPLICATIONSDIR
#                         install folders, relative to the prefix or absolute
#   TARN_OBJCOPY          objcopy
# CMAKE_INSTALL_PREFIX is the final prefix here; file(INSTALL) adds DESTDIR.

function(tarn_full_path out dir)
  cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE full)
  set(${out} "${full}" PARENT_SCOPE)
endfunction()

tarn_full_path(command_dir "${TARN_COMMANDDIR}")
tarn_full_path(game_dir "${TARN_GAMEDIR}")
tarn_full_path(data_dir "${TARN_GAMEDATADIR}")
tarn_full_path(applications_dir "${TARN_APPLICATIONSDIR}")

# The launcher: paths from its own folder, so that the installed tree still
# works when unpacked or moved elsewhere.
file(RELATIVE_PATH TARN_GAME_FROM_COMMAND "${command_dir}" "${game_dir}")
file(RELATIVE_PATH TARN_DATA_FROM_COMMAND "${command_dir}" "${data_dir}")
configure_file("${TARN_PACKAGING_DIR}/tarn.sh.in" "${TARN_WORK_DIR}/tarn" @ONLY)
file(INSTALL DESTINATION "${command_dir}" TYPE PROGRAM FILES "${TARN_WORK_DIR}/tarn")

# The desktop entry starts the launcher by its full path: a desktop session's
# PATH need not hold /usr/games or ~/.local/bin.
set(TARN_COMMAND "${command_dir}/tarn")
configure_file("${TARN_PACKAGING_DIR}/tarn.desktop.in" "${TARN_WORK_DIR}/tarn.desktop" @ONLY)
file(INSTALL DESTINATION "${applications_dir}" TYPE FILE FILES "${TARN_WORK_DIR}/tarn.desktop")

# A stripped install (CPack's, or `cmake --install --strip`) also drops the
# compiler's .comment section from the game binary, as Debian's dh_strip does.
if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND "${TARN_OBJCOPY}" --remove-section=.comment "$ENV{DESTDIR}${game_dir}/tarn"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
