# Shared by the end-to-end session scripts that run with `cmake -P`: a fresh
# work folder with one data folder for every session, the headless drivers,
# fail(MESSAGE), drive(SCRIPT EXPECTED_EXIT) and expect_in(FILE REGEX) (a
# relative FILE is read in the work folder). Set SESSIONS_NAME (the
# failure prefix) and DRIVE_ARGS (the driver's options) before including it.
function(fail msg)
  message(FATAL_ERROR "${SESSIONS_NAME}: ${msg}")
endfunction()

set(data ${WORK}/data)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)

function(drive script expected_rc)
  execute_process(COMMAND ${DRIVER} ${DRIVE_ARGS} --data-dir ${data} ${SCRIPTS}/${script}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  message(STATUS "${script}: exit ${rc}\n${out}${err}")
  if(NOT rc STREQUAL expected_rc)
    fail("${script} ended with ${rc}, expected ${expected_rc}")
  endif()
endfunction()

function(expect_in file regex)
  if(NOT IS_ABSOLUTE ${file})
    set(file ${WORK}/${file})
  endif()
  if(NOT EXISTS ${file})
    fail("${file} was not written")
  endif()
  file(READ ${file} text)
  if(NOT text MATCHES "${regex}")
    fail("${file} does not match ${regex}")
  endif()
endfunction()
