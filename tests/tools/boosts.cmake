# The boost list end to end, with the headless driver, at the default size
# and at 720x1280: a prepared game with Derevevi opens the list from the
# bar, buys one boost, changes the multiple, closes it with the back key and
# quits; the saved game holds the boost and what it cost.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.boosts-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/boosts -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.boosts-sessions PROPERTIES TIMEOUT 600)
  return()
endif()

set(SESSIONS_NAME boosts)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)

foreach(size 360x640 720x1280)
  file(REMOVE_RECURSE ${data})
  configure_file(${SCRIPTS}/stores/boosts.json ${data}/stores/quarvellaunch1.json COPYONLY)
  set(DRIVE_ARGS --seed 1 --size ${size})
  drive(boosts.txt 0)
  foreach(shot boosts-open boosts-bought boosts-x10 boosts-closed)
    if(NOT EXISTS ${WORK}/${shot}.png)
      fail("${shot}.png was not taken at ${size}")
    endif()
    file(RENAME ${WORK}/${shot}.png ${WORK}/${shot}-${size}.png)
  endforeach()
  file(READ ${WORK}/boosts-x10.json tree)
  if(NOT tree MATCHES "\"name\": *\"ZL_BoostMenuBar\"")
    fail("the list is not in the display tree at ${size}")
  endif()
  # The purchase reached the saved game: one level for 7 of the 150.
  file(READ ${data}/stores/quarvellaunch1.json saved)
  string(JSON derevevi GET "${saved}" allData statistic derevevi)
  string(JSON level GET "${saved}" allData upgrades upgrades 0 boostLevel)
  if(NOT derevevi EQUAL 143 OR NOT level EQUAL 4)
    fail("the save holds ${derevevi} Derevevi and boost level ${level} at ${size}, not 143 and 4")
  endif()
endforeach()
message(STATUS "boosts: a boost bought from the list at both sizes and found in the save")
