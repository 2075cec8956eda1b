# The zoomed-out view end to end with the headless driver, at the default
# window size and at twice it: opened from the bar at the tutorial's first
# step, the planet dug until the first layer breaks, closed with the back
# key. The pictures of each size keep the size in their names.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.zoom-view
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/zoom -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.zoom-view PROPERTIES TIMEOUT 600)
  return()
endif()

set(SESSIONS_NAME zoom)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)

set(shots zoom-open zoom-tap zoom-broken zoom-closed)
foreach(size 360x640 720x1280)
  # Each size starts a new game.
  file(REMOVE_RECURSE ${data})
  set(DRIVE_ARGS --seed 1 --size ${size})
  drive(zoom-view.txt 0)
  foreach(shot ${shots})
    if(NOT EXISTS ${WORK}/${shot}.png)
      fail("${shot}.png was not taken at ${size}")
    endif()
    file(RENAME ${WORK}/${shot}.png ${WORK}/${shot}-${size}.png)
  endforeach()
  file(READ ${WORK}/zoom-open.json tree)
  if(NOT tree MATCHES "\"text\": *\"Earth's Center\\\\n100K m\"")
    fail("the centre mark does not read the Earth's centre at 100K m at ${size}")
  endif()
  file(RENAME ${WORK}/zoom-open.json ${WORK}/zoom-open-${size}.json)
endforeach()
message(STATUS "zoom: the view opened, dug through the first layer and closed with the back key at both sizes")
