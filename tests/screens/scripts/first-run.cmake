# cmake -DGAME=... -DSAVE_TOOL=... -DASSETS=... -DDATA=... -DSCRIPT=... -DLOCALE=...
#       [-DTHEN=SCRIPT2] [-DSAVE=es -DMONEY=150 -DNUMBER=4] -P first-run.cmake
# Runs a script from an empty data folder on a device in LOCALE, and with THEN
# a second run of the game on the same folder (a restart). With SAVE, it
# then reads the save file the run left: MONEY coins, in that language's save
# only, with the language (its NUMBER) and the agreement stored.
file(REMOVE_RECURSE ${DATA})
set(ENV{LC_ALL} "")
set(ENV{LC_MESSAGES} "")
set(ENV{LANG} "${LOCALE}")
execute_process(COMMAND ${GAME} --headless --data-dir ${DATA} --assets ${ASSETS} --now 2026-12-22T10:00:00
                        --seed 3 --script ${SCRIPT}
  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the script failed (${code}):\n${err}")
endif()
if(DEFINED THEN)
  execute_process(COMMAND ${GAME} --headless --data-dir ${DATA} --assets ${ASSETS} --now 2026-12-22T10:05:00
                          --seed 4 --script ${THEN}
    RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the script of the restart failed (${code}):\n${err}")
  endif()
endif()
if(NOT DEFINED SAVE)
  return()
endif()
if(NOT EXISTS ${DATA}/userData_${SAVE}.dict)
  message(FATAL_ERROR "no save file for ${SAVE} in ${DATA}")
endif()
foreach(other en ru de ua es)
  if(other STREQUAL SAVE)
    continue()
  endif()
  if(EXISTS ${DATA}/userData_${other}.dict)
    message(FATAL_ERROR "a save file for ${other} was written")
  endif()
endforeach()
execute_process(COMMAND ${SAVE_TOOL} dump ${DATA}/userData_${SAVE}.dict RESULT_VARIABLE code OUTPUT_VARIABLE dump)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "crossword-save could not read the save file")
endif()
string(JSON money GET "${dump}" money)
if(NOT money EQUAL MONEY)
  message(FATAL_ERROR "expected ${MONEY} coins in the save file, found ${money}")
endif()
file(READ ${DATA}/preferences.json prefs)
string(JSON lang GET "${prefs}" strings lang)
string(JSON number GET "${prefs}" ints langNumber)
string(JSON agreed GET "${prefs}" strings agreementAccepted)
if(NOT lang STREQUAL SAVE OR NOT number EQUAL NUMBER OR NOT agreed STREQUAL "true")
  message(FATAL_ERROR "expected lang ${SAVE}, langNumber ${NUMBER} and the agreement, found ${lang}, ${number}, ${agreed}")
endif()
