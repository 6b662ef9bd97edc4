# Scripted runs of the whole game with the house adverts (tests/ads/scripted):
# they link the app library and play the fixture level sets.
if(TARGET app)
  file(GLOB ads_scripted_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ads/scripted/*.cpp)
  add_executable(ads_scripted_tests ${ads_scripted_sources})
  target_include_directories(ads_scripted_tests PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(ads_scripted_tests PRIVATE crossword_options app GTest::gtest GTest::gtest_main)
  target_compile_definitions(ads_scripted_tests PRIVATE
    CROSSWORD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CROSSWORD_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(TARGET fixture-levels)
    add_dependencies(ads_scripted_tests fixture-levels)
  endif()
  gtest_discover_tests(ads_scripted_tests
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ads)
endif()
