# The statistics and the options screens end to end at 360x640 and 320x480:
# each opened from its journal tile, the music slider dragged to silence, a
# social button pressed (its page logged by the link stand-in) and the
# screens closed with the back key; the closed game keeps the silent music.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.info-screens
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/info-screens -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.info-screens PROPERTIES TIMEOUT 600)
  return()
endif()

set(SESSIONS_NAME info-screens)
set(DRIVE_ARGS --seed 1)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)

set(page "https://www.facebook.com/zelo.example")
# The music thumb at half volume, by size: the centre of the screen across,
# the MUSIC slider's height down.
set(thumb_360x640 "180 220")
set(end_360x640 "30 220")
set(thumb_320x480 "160 151")
set(end_320x480 "20 151")

file(READ ${SCRIPTS}/info-screens.txt common)
foreach(size 360x640 320x480)
  set(dir ${WORK}/${size})
  file(MAKE_DIRECTORY ${dir})
  string(REPLACE " " ";" from "${thumb_${size}}")
  string(REPLACE " " ";" to "${end_${size}}")
  list(GET from 0 x0)
  list(GET from 1 y)
  list(GET to 0 x1)
  math(EXPR xm "(${x0} + ${x1}) / 2")
  file(WRITE ${dir}/session.txt "${common}"
    "down ${x0} ${y}\nwait 50\nmove ${xm} ${y}\nwait 50\nmove ${x1} ${y}\nwait 50\nup ${x1} ${y}\nwait 300\n"
    "shot options-dragged.png\n"
    "tap-on buttonLikeStudio\nwait 300\nexpect-visible ZL_OptionMenuBar\n"
    "dump options.json\n"
    "key back\nwait 300\nexpect-hidden ZL_OptionMenuBar\nexpect-hidden ZL_OtherMenuBar\nshot closed.png\nclose\n")
  execute_process(COMMAND ${DRIVER} ${DRIVE_ARGS} --size ${size} --data-dir ${dir}/data
                          --set links.studio.facebook=${page} ${dir}/session.txt
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  message(STATUS "info-screens at ${size}: exit ${rc}\n${out}${err}")
  if(NOT rc STREQUAL 0)
    fail("the session at ${size} ended with ${rc}")
  endif()
  foreach(shot statistics.png options.png options-dragged.png closed.png)
    if(NOT EXISTS ${dir}/${shot})
      fail("${shot} was not taken at ${size}")
    endif()
  endforeach()
  file(READ ${dir}/statistics.json stats)
  if(NOT stats MATCHES "\"text\": *\"0 times\"")
    fail("the statistics at ${size} show no tap count")
  endif()
  file(READ ${dir}/data/services.log log)
  if(NOT log MATCHES "\"service\":\"links\",\"asked\":\"open\",\"url\":\"${page}\",\"mode\":\"noop\"")
    fail("the studio's page was not asked for at ${size}")
  endif()
  # The dragged level reached the save.
  file(READ ${dir}/data/stores/quarvellaunch1.json store)
  string(JSON music ERROR_VARIABLE missing GET "${store}" volumeData musicLevel)
  if(missing)
    fail("no music level in the save at ${size}: ${missing}")
  endif()
  if(NOT music EQUAL 0)
    fail("the saved music level at ${size} is ${music}, not 0")
  endif()
endforeach()
