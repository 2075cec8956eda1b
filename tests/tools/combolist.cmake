# The combo list end to end, with the headless driver, at 360x640 and at
# 720x1280: a prepared game whose saved combos include a pair twice and a
# pair naming no worker opens the list from the journal, finds one row per
# known pair, scrolls it to its end and closes it with the back key.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.combolist-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/combolist -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.combolist-sessions PROPERTIES TIMEOUT 600)
  return()
endif()

set(SESSIONS_NAME combolist)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)

foreach(size 360x640 720x1280)
  file(REMOVE_RECURSE ${data})
  configure_file(${SCRIPTS}/stores/combolist.json ${data}/stores/quarvellaunch1.json COPYONLY)
  set(DRIVE_ARGS --seed 1 --size ${size})
  drive(combolist.txt 0)
  foreach(shot combolist-open combolist-scrolled combolist-closed)
    if(NOT EXISTS ${WORK}/${shot}.png)
      fail("${shot}.png was not taken at ${size}")
    endif()
    file(RENAME ${WORK}/${shot}.png ${WORK}/${shot}-${size}.png)
  endforeach()
  # Thirteen saved pairs: one twice and one with an unknown worker are not
  # listed, the other eleven are, each once.
  file(READ ${WORK}/combolist-open.json tree)
  string(REGEX MATCHALL "\"name\": *\"combou[0-9]+\\+u[0-9]+\"" rows "${tree}")
  list(LENGTH rows count)
  list(REMOVE_DUPLICATES rows)
  list(LENGTH rows distinct)
  if(NOT count EQUAL 11 OR NOT distinct EQUAL 11)
    fail("${count} rows (${distinct} distinct) at ${size}, not 11")
  endif()
  if(tree MATCHES "combou99")
    fail("a row for an unknown worker at ${size}")
  endif()
endforeach()
message(STATUS "combolist: the saved combos listed once each from the journal at both sizes")
