# The reliability tests run the real game: headless, on the shipped sets of the
# build's streaming-assets folder and the downloadable fixture sets, with
# crossword-save reading what the runs leave.
if(TARGET reliability_tests)
  foreach(dep crossword-game crossword-save levels remote-fixture-levels)
    if(TARGET ${dep})
      add_dependencies(reliability_tests ${dep})
    endif()
  endforeach()
  if(TARGET crossword-game AND TARGET crossword-save)
    target_compile_definitions(reliability_tests PRIVATE
      CROSSWORD_GAME="$<TARGET_FILE:crossword-game>" CROSSWORD_SAVE_TOOL="$<TARGET_FILE:crossword-save>")
  endif()
endif()

# Autoplay on the fixture sets (sets 0 and 1, three levels each) with the
# game's fonts, icons and sounds: a folder of links made at configure time.
if(TARGET reliability_tests AND TARGET fixture-levels)
  set(autoplay_assets ${CMAKE_CURRENT_BINARY_DIR}/autoplay-assets)
  file(MAKE_DIRECTORY ${autoplay_assets})
  foreach(entry fonts ui sounds)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/${entry} ${autoplay_assets}/${entry} SYMBOLIC)
  endforeach()
  foreach(set 0 1)
    file(CREATE_LINK ${CROSSWORD_FIXTURE_ASSETS_DIR}/levels${set} ${autoplay_assets}/levels${set} SYMBOLIC)
  endforeach()
  add_dependencies(reliability_tests fixture-levels)
  target_compile_definitions(reliability_tests PRIVATE CROSSWORD_AUTOPLAY_FIXTURE_ASSETS="${autoplay_assets}")
endif()

# Autoplay on the downloadable sets 15-17 built from content/levels.
if(TARGET reliability_tests AND TARGET downloadable-levels)
  add_dependencies(reliability_tests downloadable-levels)
  target_compile_definitions(reliability_tests PRIVATE
    CROSSWORD_DOWNLOADABLE_LEVELS="${CROSSWORD_DOWNLOADABLE_LEVELS_DIR}")
endif()
