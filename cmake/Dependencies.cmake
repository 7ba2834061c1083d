# The libraries under the game, as the targets Tesselle::SDL2, Tesselle::SDL2_ttf,
# Tesselle::SDL2_mixer, Tesselle::deflate and Tesselle::stb (the header-only PNG codec of Debian's libstb-dev): Debian's -dev packages through pkg-config on the
# desktop, and under Emscripten the browser builds of the same versions that scripts/web-libs.sh
# installs (their CMake packages and headers, found through CMAKE_FIND_ROOT_PATH). On the desktop
# Tesselle::SDL2_mixer is the headers only: the game loads the library when sound first starts
# (platform/media/MixerLibrary), so that a start does not load it and its codecs before main;
# Tesselle::SDL2_ttf likewise (platform/media/TtfLibrary, loaded on a worker as the game opens).
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

function(tesselle_dependency name)
  add_library(Tesselle::${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(Tesselle::${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

if(EMSCRIPTEN)
  find_package(SDL2 REQUIRED CONFIG)
  find_package(SDL2_ttf REQUIRED CONFIG)
  find_package(SDL2_mixer REQUIRED CONFIG)
  tesselle_dependency(SDL2 SDL2::SDL2-static)
  tesselle_dependency(SDL2_ttf SDL2_ttf::SDL2_ttf-static)
  tesselle_dependency(SDL2_mixer SDL2_mixer::SDL2_mixer-static)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  tesselle_dependency(SDL2 PkgConfig::SDL2)
  # Headers only, like SDL2_mixer: the game loads the library on a worker as it opens
  # (platform/media/TtfLibrary). Tesselle::SDL2_ttf_linked is for tests that call it themselves.
  add_library(Tesselle::SDL2_ttf INTERFACE IMPORTED GLOBAL)
  set_target_properties(Tesselle::SDL2_ttf PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SDL2_TTF_INCLUDE_DIRS}")
  tesselle_dependency(SDL2_ttf_linked PkgConfig::SDL2_TTF)
  add_library(Tesselle::SDL2_mixer INTERFACE IMPORTED GLOBAL)
  set_target_properties(Tesselle::SDL2_mixer PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SDL2_MIXER_INCLUDE_DIRS}")
endif()

# libdeflate (Debian's libdeflate-dev) inflates the pictures: several times quicker than zlib. For
# the browser, the copy scripts/web-libs.sh builds.
if(EMSCRIPTEN)
  find_library(TESSELLE_DEFLATE_LIBRARY deflate REQUIRED)
  find_path(TESSELLE_DEFLATE_DIR libdeflate.h REQUIRED)
  add_library(Tesselle::deflate INTERFACE IMPORTED GLOBAL)
  set_target_properties(Tesselle::deflate PROPERTIES INTERFACE_LINK_LIBRARIES "${TESSELLE_DEFLATE_LIBRARY}"
                                                     INTERFACE_INCLUDE_DIRECTORIES "${TESSELLE_DEFLATE_DIR}")
else()
  pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
  tesselle_dependency(deflate PkgConfig::LIBDEFLATE)
endif()

# stb's headers: Debian's libstb-dev, or for the browser the copy scripts/web-libs.sh installs.
find_path(TESSELLE_STB_DIR stb_image.h PATH_SUFFIXES stb)
if(NOT TESSELLE_STB_DIR)
  message(FATAL_ERROR "stb_image.h not found. Install the Debian package libstb-dev.")
endif()
add_library(Tesselle::stb INTERFACE IMPORTED GLOBAL)
set_target_properties(Tesselle::stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TESSELLE_STB_DIR}")
