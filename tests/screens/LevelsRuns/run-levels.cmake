# One scripted run of the levels screen: a data folder with the language and
# agreement stored and the given progress record (written with crossword-save),
# optionally a settings file, then crossword-game --headless --script.
# -DGAME= -DSAVE_TOOL= -DDATA_DIR= -DRECORD= -DSCRIPT= [-DSETTINGS=] [-DMODE=--offscreen] [-DEXTRA_ARGS=]
# (MODE --offscreen with EXTRA_ARGS "--window;540x960" takes screenshots.)
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(WRITE ${DATA_DIR}/preferences.json
  "{\"version\": 1, \"strings\": {\"agreementAccepted\": \"true\", \"lang\": \"en\", \"LastGiftDateTime\": \"Wednesday, December 23, 2026\"}, \"ints\": {\"langNumber\": 0, \"DaysCount\": 1}}\n")
execute_process(COMMAND ${SAVE_TOOL} write ${RECORD} ${DATA_DIR}/userData_en.dict RESULT_VARIABLE saved)
if(NOT saved EQUAL 0)
  message(FATAL_ERROR "crossword-save could not write ${RECORD}")
endif()
if(NOT MODE)
  set(MODE --headless)
endif()
set(args ${MODE} --data-dir ${DATA_DIR} --now 2026-12-23T10:00:00 --seed 3 --script ${SCRIPT})
if(SETTINGS)
  list(APPEND args --settings ${SETTINGS})
endif()
execute_process(COMMAND ${GAME} ${args} ${EXTRA_ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the run failed (exit ${code}):\n${out}\n${err}")
endif()
