# crossword_platform_sources(VAR): drops from the list VAR the sources of the
# other platform. A native build never compiles a web/ folder; the browser
# build compiles web/ folders and leaves out CROSSWORD_NATIVE_ONLY_SOURCES.
function(crossword_platform_sources var)
  set(kept)
  foreach(src ${${var}})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    set(keep TRUE)
    if(EMSCRIPTEN)
      foreach(pattern ${CROSSWORD_NATIVE_ONLY_SOURCES})
        if(rel MATCHES "${pattern}")
          set(keep FALSE)
        endif()
      endforeach()
    elseif(rel MATCHES "(^|/)web/")
      set(keep FALSE)
    endif()
    if(keep)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# crossword_module(NAME DEPS ...): a static library from every .cpp below the
# calling folder (main.cpp excepted, and the other platform's sources), with
# src/ as its include root.
function(crossword_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  crossword_platform_sources(srcs)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC crossword_options ${M_DEPS})
endfunction()

# crossword_program(NAME DEPS ...): an executable from main.cpp and the other
# .cpp files of the calling folder.
function(crossword_program name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE crossword_options ${M_DEPS})
endfunction()

# crossword_tests(FOLDER [NESTED] DEPS ...): one GoogleTest executable
# FOLDER_tests from the .cpp files of tests/FOLDER; with NESTED, those of its
# subfolders as well (tests/screens mirrors src/screens, a folder per screen).
function(crossword_tests folder)
  cmake_parse_arguments(M "NESTED" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(M_NESTED)
    file(GLOB nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*/*.cpp)
    # A subfolder `contrast` holds a program of its own (with its main), built
    # by the folder's extra.cmake.
    list(FILTER nested EXCLUDE REGEX "/contrast/[^/]*\\.cpp$")
    list(APPEND srcs ${nested})
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${folder}_tests ${srcs})
  target_include_directories(${folder}_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${folder}_tests PRIVATE crossword_options ${M_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${folder}_tests PRIVATE
    CROSSWORD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CROSSWORD_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${folder}_tests
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${folder})
endfunction()
