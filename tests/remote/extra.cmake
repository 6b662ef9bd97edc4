# Downloadable level sets 15-17 for the remote tests, built from
# tests/remote/fixtures (12 levels each, as a downloadable set must hold).
set(REMOTE_FIXTURE_DIR ${PROJECT_BINARY_DIR}/fixtures/remote)
file(GLOB remote_fixture_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/remote/fixtures/*.json
  ${CMAKE_CURRENT_SOURCE_DIR}/remote/fixtures/pictures/*.jpg)
add_custom_command(
  OUTPUT ${REMOTE_FIXTURE_DIR}/levels15 ${REMOTE_FIXTURE_DIR}/levels16 ${REMOTE_FIXTURE_DIR}/levels17
  COMMAND crossword-levelpack build ${CMAKE_CURRENT_SOURCE_DIR}/remote/fixtures ${REMOTE_FIXTURE_DIR}
  DEPENDS crossword-levelpack ${remote_fixture_sources}
  COMMENT "Building the downloadable fixture level sets"
  VERBATIM)
add_custom_target(remote-fixture-levels ALL
  DEPENDS ${REMOTE_FIXTURE_DIR}/levels15 ${REMOTE_FIXTURE_DIR}/levels16 ${REMOTE_FIXTURE_DIR}/levels17)
if(TARGET remote_tests)
  add_dependencies(remote_tests remote-fixture-levels)
endif()

# The client against scripts/local-bucket (s3rver, node): one run of the whole
# program, which starts its own servers on 127.0.0.1 and stops them again.
find_program(NODE_EXECUTABLE node)
find_program(CURL_EXECUTABLE curl)
if(NODE_EXECUTABLE AND CURL_EXECUTABLE)
  add_executable(remote_bucket_tests ${CMAKE_CURRENT_SOURCE_DIR}/remote/bucket/LocalBucketTest.cpp)
  target_include_directories(remote_bucket_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/remote)
  target_link_libraries(remote_bucket_tests PRIVATE crossword_options remote GTest::gtest GTest::gtest_main)
  target_compile_definitions(remote_bucket_tests PRIVATE
    CROSSWORD_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CROSSWORD_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(remote_bucket_tests remote-fixture-levels)
  add_test(NAME remote.local_bucket COMMAND remote_bucket_tests WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(remote.local_bucket PROPERTIES LABELS remote TIMEOUT 240 RUN_SERIAL TRUE)
endif()

# The levels screen's tests download the same fixture sets from a fake bucket.
if(TARGET screens_tests)
  add_dependencies(screens_tests remote-fixture-levels)
endif()
