# The web build's libraries: Debian's sources cross-built by scripts/web/build_deps.sh into one prefix,
# found through its pkg-config files only (never the machine's native ones).
set(LAWH_WEB_DEPS "" CACHE PATH "The prefix scripts/web/build_deps.sh printed")
if(NOT EXISTS "${LAWH_WEB_DEPS}/.done")
  message(FATAL_ERROR "LAWH_WEB_DEPS (${LAWH_WEB_DEPS}) holds no finished build of scripts/web/build_deps.sh")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${LAWH_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${LAWH_WEB_DEPS}")
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${LAWH_WEB_DEPS}/include")
# The standard library's <coroutine>, which this emscripten's C++ library lacks (cmake/web/coroutine).
# and the pieces of C++20 it has not got yet (cmake/web/web_compat.h).
add_compile_options(-isystem ${PROJECT_SOURCE_DIR}/cmake/web
                    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web/web_compat.h>")
# Every object shares the one memory the renderer's threads draw in.
add_compile_options(-pthread -fwasm-exceptions)
add_link_options(-pthread -fwasm-exceptions)
add_library(Threads::Threads INTERFACE IMPORTED)
