# The tutorial walked through as a new player plays it, with the headless
# driver from a fresh data folder: the first layer by hand, a worker
# unlocked and built, the first chest's artifact equipped, the second
# chest's artifact, the two combined and the result equipped, the hand
# placed over each step's control (at the default window size: the ground
# and the slot are tapped by their place). A second session on the game saved on closing finds the lesson over
# and the combined artifact's damage per tap in the rates.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, script and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.tutorial-walkthrough
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/walkthrough -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.tutorial-walkthrough PROPERTIES TIMEOUT 900)
  return()
endif()

set(SESSIONS_NAME walkthrough)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)
set(base ${WORK})

foreach(size 360x640)
  set(WORK ${base}/${size})
  set(data ${WORK}/data)
  file(MAKE_DIRECTORY ${data})
  set(DRIVE_ARGS --seed 1 --size ${size})
  drive(tutorial-walkthrough.txt 0)
  foreach(step 0 1 3 4 6 8 9 10 12 13 15 16 18 19 20 22 24 25)
    if(NOT EXISTS ${WORK}/step${step}.png)
      fail("${size}: the shot of step ${step} was not taken")
    endif()
  endforeach()
  # The hand over the controls of the artifact steps.
  expect_in(step6.json "\"name\": *\"handTap\",[^}{]*\"visible\": *true")
  expect_in(step12.json "\"name\": *\"handTap\",[^}{]*\"visible\": *true")
  expect_in(step19.json "\"name\": *\"handTap\",[^}{]*\"visible\": *true")
  # Saved beyond step 3 the lesson is over; the combined artifact equipped.
  file(READ ${data}/stores/quarvellaunch1.json saved)
  foreach(re "\"tutorialCounter\": *100" "\"equippedCollectibles\": *\\[[^]]*\"id\": *\"cf2\"")
    if(NOT saved MATCHES "${re}")
      fail("${size}: the saved game does not match ${re}")
    endif()
  endforeach()
  drive(tutorial-walkthrough-restart.txt 0)
  # A bare hand's 2 and the combined artifact's 60.
  expect_in(restart.json "\"text\": *\"62\"")
endforeach()
message(STATUS "walkthrough: the tutorial from the first tap to the combined artifact equipped, and the lesson over after a restart")
