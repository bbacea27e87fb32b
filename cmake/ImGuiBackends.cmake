# Dear ImGui comes from Debian's libimgui-dev. Its static library lacks the
# SDL_Renderer back end, so both back ends we use are compiled here from the
# sources that the package installs as documentation.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

set(TARN_IMGUI_BACKEND_DIR "/usr/share/doc/libimgui-dev/examples/backends"
    CACHE PATH "Folder holding imgui_impl_sdl.cpp and imgui_impl_sdlrenderer.cpp")
foreach(source imgui_impl_sdl.cpp imgui_impl_sdlrenderer.cpp)
  if(NOT EXISTS "${TARN_IMGUI_BACKEND_DIR}/${source}")
    message(FATAL_ERROR
      "Dear ImGui back-end source ${source} not found in ${TARN_IMGUI_BACKEND_DIR}.\n"
      "Install Debian's libimgui-dev (scripts/install-deps.sh does) or set TARN_IMGUI_BACKEND_DIR.")
  endif()
endforeach()

add_library(imgui_backends STATIC
  "${TARN_IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp"
  "${TARN_IMGUI_BACKEND_DIR}/imgui_impl_sdlrenderer.cpp")
target_include_directories(imgui_backends SYSTEM PUBLIC /usr/include/imgui/backends)
target_link_libraries(imgui_backends PUBLIC PkgConfig::IMGUI PkgConfig::SDL2)
