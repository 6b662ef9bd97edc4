# Third-party libraries, all from Debian packages installed by scripts/bootstrap.
if(EMSCRIPTEN)
  # The browser build (preset web) has none of the native libraries: the page
  # draws, plays, fetches and inflates through the browser instead. Empty
  # stand-ins keep the folders' DEPS lists valid; the sources that need the real
  # libraries are left out of the build (CROSSWORD_NATIVE_ONLY_SOURCES below).
  foreach(stand_in PkgConfig::SDL2 PkgConfig::LIBZIP CURL::libcurl OpenSSL::Crypto ICU::uc ICU::i18n
          Threads::Threads)
    add_library(${stand_in} INTERFACE IMPORTED)
  endforeach()
  # nlohmann-json is header-only: a folder holding just a link to it, because
  # putting /usr/include itself on the path would bring in the host's C headers.
  set(CROSSWORD_WEB_INCLUDE_DIR ${PROJECT_BINARY_DIR}/web-include)
  file(MAKE_DIRECTORY ${CROSSWORD_WEB_INCLUDE_DIR})
  if(NOT EXISTS ${CROSSWORD_WEB_INCLUDE_DIR}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${CROSSWORD_WEB_INCLUDE_DIR}/nlohmann SYMBOLIC)
  endif()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${CROSSWORD_WEB_INCLUDE_DIR})
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
  find_package(CURL REQUIRED)
  find_package(OpenSSL REQUIRED)
  find_package(ICU REQUIRED COMPONENTS uc i18n)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(Threads REQUIRED)
endif()
if(CROSSWORD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CROSSWORD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Compiler settings shared by every target of the project.
add_library(crossword_options INTERFACE)
target_compile_options(crossword_options INTERFACE -Wall -Wextra -Wpedantic)
if(CROSSWORD_WERROR)
  target_compile_options(crossword_options INTERFACE -Werror)
endif()
if(CROSSWORD_SANITIZE)
  target_compile_options(crossword_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(crossword_options INTERFACE -fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  # The game reports failures with exceptions; emscripten turns catching off by default.
  target_compile_options(crossword_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
  target_link_options(crossword_options INTERFACE -fexceptions)
  # <coroutine> and std::bit_cast for the emscripten C++ library (libc++ 13).
  target_include_directories(crossword_options SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web-include)
endif()
if(CROSSWORD_FUZZ)
  target_compile_options(crossword_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(crossword_options INTERFACE -fsanitize=address,undefined)
endif()

# Sources (paths from the repository root, as regular expressions) that need a
# native library and are left out of the browser build; the browser has its own
# implementation of each in a web/ folder (or, for signing, none at all: the page
# reads its bucket without keys). Sources in web/ folders are built only for the
# browser.
set(CROSSWORD_NATIVE_ONLY_SOURCES
  "^src/engine/sdl/"
  "^src/engine/services/AssetArchive\\.cpp$"
  "^src/engine/services/CurlWebRequests\\.cpp$"
  "^src/crossword/LettersIcu\\.cpp$"
  "^src/remote/BucketSignature\\.cpp$")
