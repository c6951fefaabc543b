# The web build (the `web` preset, Emscripten's toolchain): the game as a page in build/web/site.
#
# - The libraries come from POSY_WEB_DEPS, built for the web by scripts/web-deps from Debian's source
#   packages: SDL2, SDL2_ttf, SDL2_mixer, FreeType (the browser decodes the page's WebP sheets).
# - The store is the browser's localStorage (platform/web/WebPrefs), not SQLite: the engine's
#   SqlitePrefs is compiled against the header alone and never linked, since nothing in the page
#   calls it (a call would fail the link, as an undefined symbol).
# - The art is baked by a native posy-bake in a host build of its own (build/web/host), since a tool
#   built for the web cannot run at build time; the page takes its sheets as WebP (cmake/WebArt.cmake).
set(POSY_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The web libraries built by scripts/web-deps")
if(NOT EXISTS "${POSY_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${POSY_WEB_DEPS}: run scripts/web-deps (or scripts/web) first")
endif()
# Before Emscripten's own sysroot, whose SDL2 package stands for its downloaded port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${POSY_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${POSY_WEB_DEPS}")
foreach(lib SDL2 SDL2_ttf SDL2_mixer)
  set(${lib}_DIR "${POSY_WEB_DEPS}/lib/cmake/${lib}" CACHE PATH "" FORCE)
endforeach()

# Emscripten's JavaScript optimiser, run at each link, needs acorn, which Debian installs where only
# Debian's own Node.js looks by itself (the presets also set NODE_PATH for the configure checks).
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# Emscripten's own SDL 1 emulation and its downloaded ports stay out; everything runs on the
# browser's main thread.
add_compile_options(-sUSE_SDL=0)
# libc++ 13 has the coroutines only as <experimental/coroutine> (platform/Routine.h), which clang 14
# calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-sUSE_SDL=0)
# Built for size, since a page is downloaded before it plays: -Oz and link-time optimisation over the
# game's code (the libraries of POSY_WEB_DEPS stay as built), then Binaryen's wasm-opt, which em++
# runs at the link by itself (Debian's Emscripten finds it through BINARYEN_ROOT).
foreach(lang C CXX)
  set(CMAKE_${lang}_FLAGS_RELEASE "-Oz -DNDEBUG")
endforeach()
add_compile_options(-flto)
add_link_options(-flto)

add_library(SQLite::SQLite3 INTERFACE IMPORTED GLOBAL)
set_target_properties(SQLite::SQLite3 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${POSY_WEB_DEPS}/include/sqlite")

# The static-only packages name their targets *-static; the game links the plain names.
find_package(SDL2 REQUIRED CONFIG)
foreach(lib SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# The host build that bakes the sheets, the sprite index and the icon into POSY_ASSET_BUILD_DIR.
# The page's flowers are baked 112 pixels a side (the desktop's 128): a phone draws them at 104 pixels
# held sideways and 128 upright (at three device pixels to the CSS pixel), where the difference does
# not show; the flower sheets take 15 % fewer bytes.
set(POSY_WEB_FLOWER_PIXELS 112 CACHE STRING "Pixels a side of a flower in the page's sheets")
include(ExternalProject)
ExternalProject_Add(posy_host_bake
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${CMAKE_BINARY_DIR}/host"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DPOSY_WITH_SDL=OFF -DPOSY_WITH_TESTS=OFF -DPOSY_WITH_BENCH=OFF
             -DPOSY_FLOWER_PIXELS=${POSY_WEB_FLOWER_PIXELS}
             -DPOSY_WERROR=${POSY_WERROR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target posy_assets posy-tables
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
# The page's art from the host's: WebP sheets and their index (cmake/WebArt.cmake).
find_program(POSY_CWEBP cwebp)
if(NOT POSY_CWEBP)
  message(FATAL_ERROR "cwebp not found (scripts/deps web installs the webp package)")
endif()
# The break-ice tables are streamed too, as a text file the host's posy-tables writes from the
# compiled-in ones (src/app/web/PageTables.cpp reads it).
add_custom_target(posy_assets
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_BINARY_DIR}/host/assets -DDST=${POSY_ASSET_BUILD_DIR}
          -DCWEBP=${POSY_CWEBP} -DTABLES=${CMAKE_BINARY_DIR}/host/tools/tables/posy-tables
          -P ${PROJECT_SOURCE_DIR}/cmake/WebArt.cmake
  DEPENDS posy_host_bake
  COMMENT "Making the page's art from the baked sheets"
  VERBATIM)
