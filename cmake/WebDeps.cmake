# The web build's libraries: zlib, libpng and SDL2 built for WebAssembly by
# scripts/web-deps.sh from Debian's source packages, and the Dear ImGui
# sources from the same place. They get the desktop's target names, so that
# every source folder's CMake file serves both builds.
set(TARN_WEB_DEPS "" CACHE PATH "Folder that scripts/web-deps.sh printed")
if(NOT EXISTS "${TARN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build needs TARN_WEB_DEPS, the folder scripts/web-deps.sh builds "
                      "(make web runs it).")
endif()

add_library(ZLIB::ZLIB INTERFACE IMPORTED)
target_include_directories(ZLIB::ZLIB SYSTEM INTERFACE "${TARN_WEB_DEPS}/include")
target_link_libraries(ZLIB::ZLIB INTERFACE "${TARN_WEB_DEPS}/lib/libz.a")

add_library(PNG::PNG INTERFACE IMPORTED)
target_include_directories(PNG::PNG SYSTEM INTERFACE "${TARN_WEB_DEPS}/include")
target_link_libraries(PNG::PNG INTERFACE "${TARN_WEB_DEPS}/lib/libpng.a" ZLIB::ZLIB)

# SDL2's own folder comes before the compiler's: emscripten's system folder
# holds SDL 1 headers under the same names.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 BEFORE INTERFACE "${TARN_WEB_DEPS}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${TARN_WEB_DEPS}/lib/libSDL2.a")

set(imgui_dir "${TARN_WEB_DEPS}/src/imgui")
add_library(imgui_backends STATIC
  "${imgui_dir}/imgui.cpp" "${imgui_dir}/imgui_draw.cpp" "${imgui_dir}/imgui_tables.cpp"
  "${imgui_dir}/imgui_widgets.cpp"
  "${imgui_dir}/backends/imgui_impl_sdl.cpp" "${imgui_dir}/backends/imgui_impl_sdlrenderer.cpp")
target_include_directories(imgui_backends SYSTEM PUBLIC "${imgui_dir}" "${imgui_dir}/backends")
target_link_libraries(imgui_backends PUBLIC PkgConfig::SDL2)
