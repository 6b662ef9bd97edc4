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
