# A paid pack is credited exactly once whatever the moment the process dies:
# killed by the store stand-in's silence after the payment, or at a named
# point of the purchase flow (success heard, listing asked, credited in
# memory, the main copy written without the backup, both written, both
# reported, consumption asked, consumed but not reported), the game started
# again on the same data folder holds the 7 diamonds it had plus the pack's
# 10, once, in the saved game and on the bar; the store owns nothing more,
# and a second restart changes nothing.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.premium-kill-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/premium-kill -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.premium-kill-sessions PROPERTIES TIMEOUT 900)
  return()
endif()

set(SESSIONS_NAME premium-kill)
# No helper ad: only the pack's diamonds are counted.
set(BASE_ARGS --seed 1 --size 360x640 --set standin.billing.panel.auto=buy --set standin.ads.load=unavailable)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)

function(check_saved when)
  file(READ ${data}/stores/quarvellaunch1.json saved)
  string(JSON diamond GET "${saved}" allData statistic diamond)
  if(NOT diamond EQUAL 17)
    fail("${when}: the save holds ${diamond} diamonds, not 7 + 10")
  endif()
  # The bar's diamond cell: the text that follows its "Diamond" caption.
  file(READ ${WORK}/premium-again.json tree)
  string(FIND "${tree}" "\"name\": \"ZL_InGameMenuBar\"" at)
  if(at LESS 0)
    fail("${when}: the bar is not in the display tree")
  endif()
  string(SUBSTRING "${tree}" ${at} -1 tree)
  string(FIND "${tree}" "\"text\": \"Diamond\"" at)
  if(at LESS 0)
    fail("${when}: the bar has no diamond cell")
  endif()
  math(EXPR at "${at} + 17")
  string(SUBSTRING "${tree}" ${at} -1 tree)
  string(FIND "${tree}" "\"text\": \"" at)
  math(EXPR at "${at} + 9")
  string(SUBSTRING "${tree}" ${at} -1 tree)
  string(REGEX MATCH "^[^\"]*" shown "${tree}")
  if(NOT shown STREQUAL "17")
    fail("${when}: the bar shows ${shown} diamonds, not 17")
  endif()
  file(READ ${data}/stores/standin_billing.json owned)
  string(JSON left LENGTH "${owned}" owned)
  if(NOT left EQUAL 0)
    fail("${when}: the store still owns ${left} orders")
  endif()
endfunction()

foreach(point unreported successHeard listingAsked credited mainWritten backupWritten saved acknowledged consumed)
  file(REMOVE_RECURSE ${data})
  configure_file(${SCRIPTS}/stores/premium.json ${data}/stores/quarvellaunch1.json COPYONLY)
  if(point STREQUAL "unreported")
    set(DRIVE_ARGS ${BASE_ARGS} --set standin.billing.purchase=unreported)
  else()
    set(DRIVE_ARGS ${BASE_ARGS} --set test.purchase.killAt=${point})
  endif()
  execute_process(COMMAND ${DRIVER} ${DRIVE_ARGS} --data-dir ${data} ${SCRIPTS}/premium-kill.txt
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  message(STATUS "premium-kill.txt at ${point}: exit ${rc}\n${out}${err}")
  # The driver's own kill exits with 137; a kill point's SIGKILL is reported
  # by name.
  if(NOT rc EQUAL 137 AND NOT rc STREQUAL "Subprocess killed")
    fail("at ${point} the run ended with ${rc}, not killed")
  endif()
  if(NOT point STREQUAL "unreported" AND NOT "${out}${err}" MATCHES "purchase kill point: ${point}")
    fail("the run did not reach the kill point ${point}")
  endif()
  # The writer's points die where they are named: the credit in the main
  # copy only, then in both.
  if(point MATCHES "^(mainWritten|backupWritten)$")
    file(READ ${data}/stores/quarvellaunch1.json main)
    file(READ ${data}/stores/quarvelbackup.json backup)
    string(JSON in_main GET "${main}" allData statistic diamond)
    string(JSON in_backup GET "${backup}" allData statistic diamond)
    if(point STREQUAL "mainWritten")
      set(expected_backup 7)
    else()
      set(expected_backup 17)
    endif()
    if(NOT in_main EQUAL 17 OR NOT in_backup EQUAL expected_backup)
      fail("killed at ${point}: the main copy holds ${in_main} and the backup ${in_backup} diamonds")
    endif()
  endif()
  set(DRIVE_ARGS ${BASE_ARGS})
  file(REMOVE ${WORK}/premium-again.json)
  drive(premium-again.txt 0)
  check_saved("restarted after ${point}")
  file(REMOVE ${WORK}/premium-again.json)
  drive(premium-again.txt 0)
  check_saved("restarted twice after ${point}")
endforeach()
message(STATUS "premium-kill: the pack credited once after a kill at every point")
