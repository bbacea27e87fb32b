# Runs at install time (cmake --install, or CPack's staging install), from the
# install(CODE) in cmake/Install.cmake, which sets:
#   TARN_SOURCE_DIR       the source folder
#   TARN_PACKAGING_DIR    this folder
#   TARN_WORK_DIR         a build folder for the written files
#   TARN_VERSION          the project's version
#   TARN_COMMANDDIR, TARN_GAMEDIR, TARN_GAMEDATADIR, TARN_APPLICATIONSDIR,
#   TARN_MANDIR, TARN_DOCDIR
#                         install folders, relative to the prefix or absolute
#   TARN_OBJCOPY          objcopy
# CMAKE_INSTALL_PREFIX is the final prefix here; file(INSTALL) adds DESTDIR.

function(tarn_full_path out dir)
  cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE full)
  set(${out} "${full}" PARENT_SCOPE)
endfunction()

# The files written here depend on the prefix (the desktop entry names it), so
# each destination gets its own folder for them: installs from one build to
# two places at once, as the tests make, do not mix their files.
string(MD5 destination_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(TARN_WORK_DIR "${TARN_WORK_DIR}/${destination_key}")
file(REMOVE_RECURSE "${TARN_WORK_DIR}")
file(MAKE_DIRECTORY "${TARN_WORK_DIR}")

tarn_full_path(command_dir "${TARN_COMMANDDIR}")
tarn_full_path(game_dir "${TARN_GAMEDIR}")
tarn_full_path(data_dir "${TARN_GAMEDATADIR}")
tarn_full_path(applications_dir "${TARN_APPLICATIONSDIR}")
tarn_full_path(man_dir "${TARN_MANDIR}")
tarn_full_path(doc_dir "${TARN_DOCDIR}")

# The launcher: paths from its own folder, so that the installed tree still
# works when unpacked or moved elsewhere.
file(RELATIVE_PATH TARN_GAME_FROM_COMMAND "${command_dir}" "${game_dir}")
file(RELATIVE_PATH TARN_DATA_FROM_COMMAND "${command_dir}" "${data_dir}")
configure_file("${TARN_PACKAGING_DIR}/tarn.sh.in" "${TARN_WORK_DIR}/tarn" @ONLY)
file(INSTALL DESTINATION "${command_dir}" TYPE PROGRAM FILES "${TARN_WORK_DIR}/tarn")

# Debian wants the man page and the docs compressed, without a time stamp or
# file name in the gzip header so that rebuilds give the same bytes. (A macro:
# file(INSTALL) lists what it installs in the install's own variable, which a
# function would only change in its own scope.)
macro(tarn_install_gzipped source destination)
  get_filename_component(doc_name "${source}" NAME)
  execute_process(COMMAND gzip -9 -n -c "${source}" OUTPUT_FILE "${TARN_WORK_DIR}/${doc_name}.gz"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${TARN_WORK_DIR}/${doc_name}.gz")
endmacro()
tarn_install_gzipped("${TARN_PACKAGING_DIR}/tarn.6" "${man_dir}/man6")
tarn_install_gzipped("${TARN_PACKAGING_DIR}/changelog" "${doc_dir}")
tarn_install_gzipped("${TARN_SOURCE_DIR}/README.md" "${doc_dir}")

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

file(REMOVE_RECURSE "${TARN_WORK_DIR}")
