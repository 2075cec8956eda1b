# The journal and its achievement screens, end to end with the headless
# driver: the screens played at three window sizes, then an achievement
# reward paid exactly once across processes killed after the payment and
# after a save.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.journal-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/journal -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.journal-sessions PROPERTIES TIMEOUT 900)
  return()
endif()

set(SESSIONS_NAME journal)
set(DRIVE_ARGS --seed 1 --size 360x640)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)

# The screens at each size, each in a fresh folder of its own.
foreach(size 360x640 320x480 720x1280)
  set(dir ${WORK}/${size})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${DRIVER} --seed 1 --size ${size} --data-dir ${dir}/data ${SCRIPTS}/journal-screens.txt
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  message(STATUS "journal-screens.txt at ${size}: exit ${rc}\n${out}${err}")
  if(NOT rc STREQUAL 0)
    fail("journal-screens.txt at ${size} ended with ${rc}")
  endif()
  foreach(shot journal.png achievements.png achievements-scrolled.png closed.png)
    if(NOT EXISTS ${dir}/${shot})
      fail("${shot} was not taken at ${size}")
    endif()
  endforeach()
  expect_in(${dir}/journal.json "\"name\": *\"COMBO LIST\"")
  expect_in(${dir}/achievements.json "\"name\": *\"labelPercentage\"")
endforeach()

# A reward paid exactly once. The save holds "Deeper Still" (2 diamonds)
# and "Hot Feet" (5 diamonds) completed but not yet shown, and 7 diamonds.
file(MAKE_DIRECTORY ${data}/stores)
configure_file(${SCRIPTS}/stores/journal-pending.json ${data}/stores/quarvellaunch1.json COPYONLY)

function(read_rewards file diamond_var pending_var)
  if(NOT EXISTS ${file})
    fail("${file} was not written")
  endif()
  file(READ ${file} json)
  string(JSON diamond GET "${json}" allData statistic diamond)
  string(JSON pending GET "${json}" allData achievement pendingAchievements)
  string(REGEX REPLACE "[ \t\r\n]" "" pending "${pending}")
  set(${diamond_var} ${diamond} PARENT_SCOPE)
  set(${pending_var} "${pending}" PARENT_SCOPE)
endfunction()

# Killed after the first is paid: nothing of that run reached the disk. The
# store's owned-items listing, whose handling saves, is never answered here.
set(drive_args_before ${DRIVE_ARGS})
list(APPEND DRIVE_ARGS --set standin.billing.owned=never)
drive(journal-kill-paid.txt 137)
set(DRIVE_ARGS ${drive_args_before})
read_rewards(${WORK}/paid/quarvellaunch1.json diamond pending)
if(NOT diamond EQUAL 7 OR NOT pending MATCHES "^\\[\"a1\",\"a2\"")
  fail("before any save the store holds ${diamond} diamonds and the queue ${pending}")
endif()

# Killed after a save: the first paid once and gone, the second still queued.
drive(journal-kill-saved.txt 137)
read_rewards(${WORK}/saved/quarvellaunch1.json diamond pending)
if(NOT diamond EQUAL 9)
  fail("after the save the store holds ${diamond} diamonds, not 7 + 2")
endif()
if(pending MATCHES "\"a1\"" OR NOT pending MATCHES "^\\[\"a2\"")
  fail("after the save the queue is ${pending}: the paid one must be gone, the next first")
endif()

# The restart shows the rest: each reward paid once, the queue empty.
drive(journal-kill-rest.txt 137)
read_rewards(${WORK}/done/quarvellaunch1.json diamond pending)
if(NOT diamond EQUAL 14)
  fail("after every pop-up the store holds ${diamond} diamonds, not 7 + 2 + 5")
endif()
if(NOT pending STREQUAL "[]")
  fail("after every pop-up the queue is ${pending}")
endif()
message(STATUS "journal: the screens at three sizes, and each queued reward paid once across two kills")
