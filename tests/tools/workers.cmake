# A new player's first worker, end to end, with the headless driver on one
# data folder: the tutorial's steps from the first break to the first build,
# the slot panel and the skill dialog, then the game closed; the next session
# finds the worker on its slot, and its shift runs out there.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.workers-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/workers -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.workers-sessions PROPERTIES TIMEOUT 600)
  return()
endif()

set(SESSIONS_NAME workers)
set(DRIVE_ARGS --seed 1 --size 360x640)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)

drive(workers-first.txt 0)
foreach(shot step1.png list-unlock.png list-build.png built.png panel.png skill.png closed.png)
  if(NOT EXISTS ${WORK}/${shot})
    fail("${shot} was not taken")
  endif()
endforeach()
expect_in(list-unlock.json "\"name\": *\"ZL_UpgradesMenuBar\"")
expect_in(panel.json "\"text\": *\"DESTROY\"")
# The worker is saved on its slot.
file(READ ${data}/stores/quarvellaunch1.json saved)
if(NOT saved MATCHES "\"tutorialCounter\": *3")
  fail("the save does not hold the tutorial at its third step")
endif()

drive(workers-resume.txt 0)
expect_in(resumed.json "\"name\": *\"upgradeClip\"")
message(STATUS "workers: the first worker built through the tutorial and found on its slot after a restart")
