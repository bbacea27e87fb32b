# Runs at the end of a source install (cmake --install), from the last
# install(CODE) in cmake/Install.cmake, which sets TARN_GAMEDIR,
# TARN_GAMEDATADIR and TARN_DOCDIR (install folders, relative to the prefix or
# absolute). Writes the list that scripts/uninstall.sh reads:
# <data folder>/installed-files, in the installed tree itself, so that each
# prefix keeps its own and a later install elsewhere (another prefix, a
# DESTDIR staging) cannot overwrite it, as it overwrites the build folder's
# install_manifest.txt. One path a line, relative to the prefix: every file
# the install wrote, this list last, then tarn's own folders, deepest first,
# each with a trailing slash.

# A --prefix given relative counts from the folder the install runs in.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)

# The path of an install folder (relative to the prefix, or absolute) or of an
# installed file, relative to the prefix: the list holds only those, so that
# it stays true for a tree that is moved, or staged under DESTDIR and copied.
function(tarn_relative out path)
  cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE full)
  file(RELATIVE_PATH relative "${prefix}" "${full}")
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()

tarn_relative(list_relative "${TARN_GAMEDATADIR}/installed-files")
set(list_file "${prefix}/${list_relative}")

set(lines "")
set(destdir "$ENV{DESTDIR}")
string(LENGTH "${destdir}" destdir_length)
# The files installed so far, as written: under DESTDIR when it is set.
foreach(written IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  string(SUBSTRING "${written}" ${destdir_length} -1 installed)
  cmake_path(ABSOLUTE_PATH installed NORMALIZE)
  tarn_relative(relative "${installed}")
  list(APPEND lines "${relative}")
endforeach()
list(APPEND lines "${list_relative}")
foreach(folder "${TARN_GAMEDIR}" "${TARN_GAMEDATADIR}/content" "${TARN_GAMEDATADIR}" "${TARN_DOCDIR}")
  tarn_relative(relative "${folder}")
  list(APPEND lines "${relative}/")
endforeach()
list(REMOVE_DUPLICATES lines)

string(REPLACE ";" "\n" content "${lines}")
file(WRITE "${destdir}${list_file}" "${content}\n")
message(STATUS "Listed for scripts/uninstall.sh: ${destdir}${list_file}")
