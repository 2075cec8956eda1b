# A player's sessions, end to end, with the headless driver on one data
# folder: dig three layers, let the autosave run and die without saving on
# the way out; start again and find the progress; damage the main store by
# hand, start again and find the backup restored and the damaged file kept.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.e2e-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/e2e -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.e2e-sessions PROPERTIES TIMEOUT 900)
  return()
endif()

set(SESSIONS_NAME e2e)
set(DRIVE_ARGS --seed 5)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)

# The gold and layer counter the saved game holds.
function(read_progress file gold_var layer_var)
  if(NOT EXISTS ${file})
    fail("${file} was not written")
  endif()
  file(READ ${file} json)
  string(JSON gold GET "${json}" allData statistic gold)
  string(JSON layer GET "${json}" allData statistic hpCounter)
  set(${gold_var} ${gold} PARENT_SCOPE)
  set(${layer_var} ${layer} PARENT_SCOPE)
endfunction()

# 1. The first session.
drive(play-dig.txt 137)
read_progress(${WORK}/saved/quarvellaunch1.json gold layer)
if(layer LESS 3)
  fail("the autosave holds layer ${layer}; three layers were dug")
endif()
if(gold LESS 70)
  fail("the autosave holds ${gold} gold; the first layer alone pays 70")
endif()
if(NOT EXISTS ${WORK}/saved/quarvelbackup.json)
  fail("the autosave did not write the backup store")
endif()
foreach(shot start.png dig.png)
  if(NOT EXISTS ${WORK}/${shot})
    fail("${shot} was not taken")
  endif()
endforeach()

# The bar shows the gold as a whole number; at these amounts it is plain digits.
string(REGEX REPLACE "\\..*$" "" gold_whole "${gold}")

# 2. A restart finds the progress.
drive(play-resume.txt 0)
file(READ ${WORK}/resumed.json tree)
string(FIND "${tree}" "\"text\": \"${gold_whole}\"" at)
if(at EQUAL -1)
  fail("after a restart the bar does not show the saved ${gold_whole} gold")
endif()

# 3. A main store damaged by hand: the backup comes back, the damaged file stays.
file(WRITE ${data}/stores/quarvellaunch1.json "{\"saved\": 1, \"allData\": {\"stat")
file(REMOVE ${WORK}/resumed.json)
drive(play-resume.txt 0)
file(GLOB aside ${data}/stores/quarvellaunch1.json.damaged-*)
if(NOT aside)
  fail("the damaged main store was not kept aside")
endif()
file(READ ${WORK}/resumed.json tree)
string(FIND "${tree}" "\"text\": \"${gold_whole}\"" at)
if(at EQUAL -1)
  fail("after the damage the bar does not show the backup's ${gold_whole} gold")
endif()
read_progress(${data}/stores/quarvellaunch1.json gold2 layer2)
if(NOT layer2 EQUAL layer)
  fail("the restored main store holds layer ${layer2}, the backup layer ${layer}")
endif()
message(STATUS "e2e: layer ${layer}, ${gold_whole} gold, kept through a restart and a damaged store")
