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
