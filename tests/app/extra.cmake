# Scripted runs of the executable, headless: a passing script exits 0, a failing
# one exits 1 naming its line, a bad flag exits 2.
if(TARGET crossword-game)
  set(app_scripts ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts)
  set(app_data ${CMAKE_CURRENT_BINARY_DIR}/app-data)
  add_test(NAME app.script_passes
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:crossword-game>
            "-DARGS=--headless;--data-dir;${app_data}/pass;--now;2026-12-22T10:00:00;--seed;7;--script;${app_scripts}/first-run-pass.txt"
            -DEXPECT_CODE=0 -DFRESH_DIR=${app_data}/pass
            -P ${CMAKE_CURRENT_SOURCE_DIR}/app/RunExpecting.cmake)
  add_test(NAME app.script_fails_with_its_line
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:crossword-game>
            "-DARGS=--headless;--data-dir;${app_data}/fail;--script;${app_scripts}/first-run-fail.txt"
            -DEXPECT_CODE=1 -DFRESH_DIR=${app_data}/fail
            "-DEXPECT_TEXT=first-run-fail.txt:5: expect AcceptAgreement interactable: expected interactable, found inactive"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/app/RunExpecting.cmake)
  add_test(NAME app.bad_flag_exits_2
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:crossword-game>
            "-DARGS=--headless;--window;540by960"
            -DEXPECT_CODE=2 "-DEXPECT_TEXT=bad value for --window"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/app/RunExpecting.cmake)
  add_test(NAME app.privacy_notice_without_a_page
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:crossword-game>
            "-DARGS=--headless;--data-dir;${app_data}/privacy;--script;${app_scripts}/privacy-notice.txt"
            -DEXPECT_CODE=0 -DFRESH_DIR=${app_data}/privacy
            -P ${CMAKE_CURRENT_SOURCE_DIR}/app/RunExpecting.cmake)
  set_tests_properties(app.script_passes app.script_fails_with_its_line app.bad_flag_exits_2
                       app.privacy_notice_without_a_page
    PROPERTIES LABELS app TIMEOUT 60)
endif()
