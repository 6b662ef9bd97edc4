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
  target_include_directories(remote_bucket_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/remote)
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

# Scripted runs of the levels screen (tests/screens/LevelsRuns), headless, on
# the shipped sets of the build's streaming-assets folder.
if(TARGET crossword-game AND TARGET crossword-save)
  # The shipped archives are built by the test run itself (a fixture), so a
  # set of content/levels that does not build fails these runs only.
  if(TARGET levels)
    add_test(NAME screens.levels_archives COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target levels)
    set_tests_properties(screens.levels_archives PROPERTIES FIXTURES_SETUP levels_archives LABELS screens TIMEOUT 300)
  endif()
  set(levels_runs ${CMAKE_CURRENT_SOURCE_DIR}/screens/LevelsRuns)
  set(levels_data ${CMAKE_CURRENT_BINARY_DIR}/levels-runs)
  # A bucket on the local disk holding sets 15-17 and their English listing keys.
  set(levels_bucket ${levels_data}/bucket)
  file(MAKE_DIRECTORY ${levels_bucket}/android)
  foreach(set 15 16 17)
    file(TOUCH ${levels_bucket}/levels_en${set})
    file(CREATE_LINK ${REMOTE_FIXTURE_DIR}/levels${set} ${levels_bucket}/android/levels${set} SYMBOLIC)
  endforeach()
  file(WRITE ${levels_data}/bucket-settings.json
    "{\"bucket\": {\"endpoint\": \"http://bucket.invalid\", \"name\": \"tavelmor\", \"accessKey\": \"AKIAIOSFODNN7EXAMPLE\", \"secretKey\": \"local\"}, \"localBucket\": \"${levels_bucket}\"}\n")
  foreach(run rows-and-taps:progress buy-set:new-player end-of-game:all-finished downloading:all-finished)
    string(REPLACE ":" ";" parts ${run})
    list(GET parts 0 script)
    list(GET parts 1 record)
    set(settings "")
    if(script STREQUAL "downloading")
      set(settings ${levels_data}/bucket-settings.json)
    endif()
    add_test(NAME screens.levels_${script}
      COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:crossword-game> -DSAVE_TOOL=$<TARGET_FILE:crossword-save>
              -DDATA_DIR=${levels_data}/${script} -DRECORD=${levels_runs}/${record}.json
              -DSCRIPT=${levels_runs}/${script}.txt -DSETTINGS=${settings}
              -P ${levels_runs}/run-levels.cmake)
    set_tests_properties(screens.levels_${script} PROPERTIES LABELS screens TIMEOUT 120
      FIXTURES_REQUIRED levels_archives)
  endforeach()
endif()
