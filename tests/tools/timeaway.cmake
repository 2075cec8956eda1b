# Time away credited once, end to end, with the headless driver on one data
# folder and a prepared game with two placed workers: returns from the
# background (during a break, with and without a save on the way out), a
# restart after a kill, a restart after an autosave, and a day away in which
# both shifts end.
#
# The check that no span is credited twice or dropped: between two saves a
# worker's shift counter grows by the wall-clock time between their dates,
# whatever was played and whatever was credited in between. (An autosave is
# written early in its frame, before the slots take that frame's time, so
# its date may be one frame ahead of its counters.)
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.timeaway-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/timeaway -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.timeaway-sessions PROPERTIES TIMEOUT 900)
  return()
endif()

set(SESSIONS_NAME timeaway)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)
configure_file(${SCRIPTS}/stores/workers-placed.json ${data}/stores/quarvellaunch1.json COPYONLY)

# The saved date and the two workers' shift counters (slots 2 and 3) of a
# copied main store.
function(read_save dir prefix)
  set(file ${WORK}/${dir}/quarvellaunch1.json)
  if(NOT EXISTS ${file})
    fail("${dir}: the main store was not copied")
  endif()
  file(READ ${file} json)
  string(JSON epoch GET "${json}" allData date epochMs)
  string(JSON gold GET "${json}" allData statistic gold)
  # Whole numbers, written as doubles.
  string(REGEX REPLACE "\\.0+$" "" epoch "${epoch}")
  set(${prefix}_epoch ${epoch} PARENT_SCOPE)
  set(${prefix}_gold ${gold} PARENT_SCOPE)
  foreach(i 2 3)
    string(JSON id GET "${json}" allData buildings slots ${i} upgradeID)
    string(JSON counter ERROR_VARIABLE none GET "${json}" allData buildings slots ${i} activeTimeCounter)
    string(JSON sack ERROR_VARIABLE nosack GET "${json}" allData buildings slots ${i} bagOfCoin)
    if(nosack)
      set(sack 0)
    endif()
    string(REGEX REPLACE "\\.0+$" "" counter "${counter}")
    set(${prefix}_id${i} "${id}" PARENT_SCOPE)
    set(${prefix}_counter${i} "${counter}" PARENT_SCOPE)
    set(${prefix}_sack${i} "${sack}" PARENT_SCOPE)
  endforeach()
endfunction()

# Between saves `from` and `to` each worker's counter grew by the time
# between their dates.
function(expect_credited_once from to)
  math(EXPR span "${${to}_epoch} - ${${from}_epoch}")
  foreach(i 2 3)
    math(EXPR grew "${${to}_counter${i}} - ${${from}_counter${i}}")
    math(EXPR short "${span} - ${grew}")
    if(short LESS 0 OR short GREATER 16)
      fail("from ${from} to ${to} slot ${i}'s shift grew by ${grew} ms, the time between the saves is ${span} ms")
    endif()
    message(STATUS "${from} to ${to}: slot ${i} worked ${grew} ms in ${span} ms")
  endforeach()
endfunction()

set(DRIVE_ARGS --seed 7)
drive(timeaway-first.txt 137)
read_save(left left)
read_save(failed failed)
expect_credited_once(left failed)

# The next process starts a second after the kill.
math(EXPR start "${failed_epoch} + 61000 + 1000")
set(DRIVE_ARGS --seed 8 --set driver.wallStart=${start})
drive(timeaway-restart.txt 137)
read_save(restarted restarted)
read_save(autosaved autosaved)
expect_credited_once(failed restarted)
expect_credited_once(restarted autosaved)

math(EXPR start "${autosaved_epoch} + 120000")
set(DRIVE_ARGS --seed 9 --set driver.wallStart=${start})
drive(timeaway-day.txt 0)
read_save(third third)
read_save(day day)
expect_credited_once(autosaved third)
foreach(shot rising.png risen.png day.png)
  if(NOT EXISTS ${WORK}/${shot})
    fail("${shot} was not taken")
  endif()
endforeach()
foreach(i 2 3)
  if(NOT day_id${i} STREQUAL "")
    fail("after a day slot ${i} still holds ${day_id${i}}")
  endif()
  if(day_sack${i} EQUAL 0)
    fail("after a day slot ${i} holds no money sack")
  endif()
endforeach()
# The message names the gold the day paid, as the bar's numbers show it: at
# most two decimals, cut, and a thousands suffix.
file(READ ${WORK}/day.json tree)
if(NOT tree MATCHES "\"text\": \"While you away, you've earned ([0-9]+)(\\.([0-9]+))? ?([KM]?) Gold")
  fail("the day's message is not in day.json")
endif()
set(whole ${CMAKE_MATCH_1})
set(decimals "${CMAKE_MATCH_3}00")
string(SUBSTRING "${decimals}" 0 2 decimals)
set(unit 1)
if(CMAKE_MATCH_4 STREQUAL "K")
  set(unit 1000)
elseif(CMAKE_MATCH_4 STREQUAL "M")
  set(unit 1000000)
endif()
string(REGEX REPLACE "\\..*$" "" day_whole "${day_gold}")
string(REGEX REPLACE "\\..*$" "" third_whole "${third_gold}")
math(EXPR paid_hundredths "(${day_whole} - ${third_whole}) * 100 / ${unit}")
math(EXPR shown_hundredths "${whole} * 100 + ${decimals}")
if(NOT paid_hundredths EQUAL shown_hundredths)
  fail("the day paid ${day_gold} - ${third_gold} gold, the message says ${whole}.${decimals} x ${unit}")
endif()
message(STATUS "timeaway: each span credited once over three sessions; a day left sacks of ${day_sack2} and ${day_sack3}")
