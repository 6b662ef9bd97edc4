# The plain C++ of the browser's web-request facility, natively: FetchWebRequests
# against a stand-in for the page's script (tests/engine/web/FakePageFetch.cpp).
add_executable(engine_web_tests
  ${CMAKE_CURRENT_LIST_DIR}/web/FakePageFetch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web/FetchWebRequestsTest.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/services/web/FetchWebRequests.cpp)
target_include_directories(engine_web_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(engine_web_tests PRIVATE crossword_options engine GTest::gtest GTest::gmock GTest::gtest_main)
gtest_discover_tests(engine_web_tests
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  DISCOVERY_TIMEOUT 60
  PROPERTIES LABELS engine)
