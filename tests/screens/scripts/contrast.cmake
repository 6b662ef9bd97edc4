# cmake -DGAME=... -DCHECK=... -DASSETS=... -DDATA=... -DSCRIPT=... -DWINDOW=WxH -P contrast.cmake
# Runs the dump script headless from an empty data folder at the window size
# WINDOW, then the contrast check on every dump it wrote.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA}/run/contrast)
set(ENV{LC_ALL} "")
set(ENV{LC_MESSAGES} "")
set(ENV{LANG} "en_US.UTF-8")
execute_process(COMMAND ${GAME} --headless --window ${WINDOW} --data-dir ${DATA}/data --assets ${ASSETS}
                        --now 2026-12-22T10:00:00 --seed 3 --script ${SCRIPT}
  WORKING_DIRECTORY ${DATA}/run RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the dump script failed (${code}):\n${err}")
endif()
file(GLOB dumps ${DATA}/run/contrast/*.json)
list(SORT dumps)
execute_process(COMMAND ${CHECK} ${dumps} RESULT_VARIABLE code OUTPUT_VARIABLE report)
message("${report}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "texts without enough contrast")
endif()
