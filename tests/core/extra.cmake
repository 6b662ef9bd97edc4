# The save file's peer: a small C# program run on Mono that writes and reads
# the records with the class library's own binary formatter. Built when mcs is
# installed; the peer tests skip themselves without it.
find_program(CROSSWORD_MCS mcs)
if(CROSSWORD_MCS AND TARGET core_tests)
  set(save_peer_dir ${PROJECT_BINARY_DIR}/tests/core/mono)
  add_custom_command(
    OUTPUT ${save_peer_dir}/CrosswordGame.exe
    COMMAND ${CMAKE_COMMAND} -E make_directory ${save_peer_dir}
    COMMAND ${CROSSWORD_MCS} -nologo -warn:0 -r:System.Core.dll
            -out:${save_peer_dir}/CrosswordGame.exe ${CMAKE_CURRENT_SOURCE_DIR}/core/mono/SavePeer.cs
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/mono/SavePeer.cs
    COMMENT "Compiling the save-file peer with Mono")
  add_custom_target(save_peer DEPENDS ${save_peer_dir}/CrosswordGame.exe)
  add_dependencies(core_tests save_peer)
endif()

# The start-up run of the executable (tests/app/StartupTest.cpp) needs the game,
# the save tool and the fixture level sets built first.
if(TARGET app_tests)
  foreach(needed crossword-game crossword-save fixture-levels)
    if(TARGET ${needed})
      add_dependencies(app_tests ${needed})
    endif()
  endforeach()
endif()
if(TARGET core_tests AND TARGET fixture-levels)
  add_dependencies(core_tests fixture-levels)
endif()

# crossword-save itself round-trips every peer graph.
if(CROSSWORD_MCS AND TARGET core_tests AND TARGET crossword-save)
  add_test(NAME save_tool_roundtrip
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/core/mono/save-tool-roundtrip.sh
            $<TARGET_FILE:crossword-save> ${PROJECT_BINARY_DIR}/tests/core/mono/CrosswordGame.exe)
  set_tests_properties(save_tool_roundtrip PROPERTIES LABELS core)
endif()
