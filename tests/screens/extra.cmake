# Scripted runs of the screens, headless, on the fixture level sets. Each
# section belongs to the screens it drives; append yours.

# ---- loading and main screens ----
if(TARGET crossword-game AND TARGET crossword-save AND TARGET fixture-levels)
  set(screens_scripts ${CMAKE_CURRENT_SOURCE_DIR}/screens/scripts)
  set(screens_data ${CMAKE_CURRENT_BINARY_DIR}/screens-data)
  # Streaming assets for these runs: the fixture sets with the game's fonts, icons and sounds.
  set(screens_assets ${CMAKE_CURRENT_BINARY_DIR}/screens-assets)
  file(MAKE_DIRECTORY ${screens_assets})
  foreach(entry fonts ui sounds)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/${entry} ${screens_assets}/${entry} SYMBOLIC)
  endforeach()
  foreach(set 0 1)
    file(CREATE_LINK ${PROJECT_BINARY_DIR}/fixtures/assets/levels${set} ${screens_assets}/levels${set} SYMBOLIC)
  endforeach()
  set(screens_run ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:crossword-game> -DSAVE_TOOL=$<TARGET_FILE:crossword-save>
                  -DASSETS=${screens_assets})
  add_test(NAME screens.first_run_three_passes
    COMMAND ${screens_run} -DDATA=${screens_data}/first-run -DSCRIPT=${screens_scripts}/first-run.txt
            -DLOCALE=es_ES.UTF-8 -DSAVE=es -DMONEY=150 -DNUMBER=4 -P ${screens_scripts}/first-run.cmake)
  add_test(NAME screens.main_flow
    COMMAND ${screens_run} -DDATA=${screens_data}/main-flow -DSCRIPT=${screens_scripts}/main-flow.txt
            -DLOCALE=en_US.UTF-8 -P ${screens_scripts}/first-run.cmake)
  add_test(NAME screens.main_double_gift
    COMMAND ${screens_run} -DDATA=${screens_data}/double-gift -DSCRIPT=${screens_scripts}/main-double-gift.txt
            -DLOCALE=en_US.UTF-8 -DSAVE=en -DMONEY=190 -DNUMBER=0 -P ${screens_scripts}/first-run.cmake)
  add_test(NAME screens.sound_off_survives_a_restart
    COMMAND ${screens_run} -DDATA=${screens_data}/sound-off -DSCRIPT=${screens_scripts}/main-sound-off.txt
            -DTHEN=${screens_scripts}/main-sound-off-restart.txt -DLOCALE=en_US.UTF-8 -P ${screens_scripts}/first-run.cmake)
  set_tests_properties(screens.first_run_three_passes screens.main_flow screens.main_double_gift
    screens.sound_off_survives_a_restart PROPERTIES LABELS screens TIMEOUT 60)
  if(TARGET screens_tests)
    add_dependencies(screens_tests crossword-game crossword-save fixture-levels)
  endif()
endif()

# ---- puzzle screen ----
# The first fixture level played to the end with taps and with the keyboard,
# and the three levels of set 0 with their tutorials, from a first start in
# English; the last run's save file must hold its 270 coins.
if(TARGET crossword-game AND TARGET crossword-save AND TARGET fixture-levels)
  foreach(run taps keyboard)
    add_test(NAME screens.game_${run}
      COMMAND ${screens_run} -DDATA=${screens_data}/game-${run} -DSCRIPT=${screens_scripts}/game-${run}.txt
              -DLOCALE=en_US.UTF-8 -P ${screens_scripts}/first-run.cmake)
    set_tests_properties(screens.game_${run} PROPERTIES LABELS screens TIMEOUT 60)
  endforeach()
  add_test(NAME screens.game_set0
    COMMAND ${screens_run} -DDATA=${screens_data}/game-set0 -DSCRIPT=${screens_scripts}/game-set0.txt
            -DLOCALE=en_US.UTF-8 -DSAVE=en -DMONEY=270 -DNUMBER=0 -P ${screens_scripts}/first-run.cmake)
  set_tests_properties(screens.game_set0 PROPERTIES LABELS screens TIMEOUT 60)
endif()

# ---- playtest runs ----
# Faults found by playing the shipped set 0 as a new player, each kept fixed
# by a scripted run on the fixture sets.
if(TARGET crossword-game AND TARGET crossword-save AND TARGET fixture-levels)
  foreach(run tutorial-cursor wrong-answer)
    add_test(NAME screens.playtest_${run}
      COMMAND ${screens_run} -DDATA=${screens_data}/playtest-${run} -DSCRIPT=${screens_scripts}/playtest-${run}.txt
              -DLOCALE=en_US.UTF-8 -P ${screens_scripts}/first-run.cmake)
    set_tests_properties(screens.playtest_${run} PROPERTIES LABELS screens TIMEOUT 60)
  endforeach()
endif()

# ---- look: the contrast of every text on every screen ----
# The dump script visits every screen and its states at a phone's, a tall
# phone's, a tablet's and a landscape window's size; contrast-check works out
# each text's contrast against what is drawn behind it.
if(TARGET crossword-game AND TARGET fixture-levels)
  add_executable(contrast-check ${CMAKE_CURRENT_SOURCE_DIR}/screens/contrast/contrast-check.cpp)
  target_include_directories(contrast-check PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(contrast-check PRIVATE crossword_options screens)
  foreach(size 540x960 1080x2520 1536x2048 1920x1080)
    add_test(NAME screens.contrast_${size}
      COMMAND ${screens_run} -DCHECK=$<TARGET_FILE:contrast-check> -DDATA=${screens_data}/contrast-${size}
              -DSCRIPT=${screens_scripts}/contrast-dumps.txt -DWINDOW=${size} -P ${screens_scripts}/contrast.cmake)
    set_tests_properties(screens.contrast_${size} PROPERTIES LABELS screens TIMEOUT 120)
  endforeach()
  if(TARGET screens_tests)
    add_dependencies(screens_tests contrast-check)
  endif()
endif()
