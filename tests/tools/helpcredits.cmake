# The help and credits screens, end to end with the headless driver, at the
# two phone sizes: each opened from its journal tile, scrolled, a credits
# link tapped (recorded, not opened, by the link opener) and closed.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.help-credits
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/help-credits -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.help-credits PROPERTIES TIMEOUT 600)
  return()
endif()

function(fail message)
  message(FATAL_ERROR "help-credits: ${message}")
endfunction()

function(expect_in file regex)
  if(NOT EXISTS ${file})
    fail("${file} was not written")
  endif()
  file(READ ${file} text)
  if(NOT text MATCHES "${regex}")
    fail("${file} does not match ${regex}")
  endif()
endfunction()

foreach(size 360x640 320x480)
  set(dir ${WORK}/${size})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${DRIVER} --seed 1 --size ${size} --data-dir ${dir}/data ${SCRIPTS}/help-credits.txt
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  message(STATUS "help-credits.txt at ${size}: exit ${rc}\n${out}${err}")
  if(NOT rc STREQUAL 0)
    fail("help-credits.txt at ${size} ended with ${rc}")
  endif()
  foreach(shot help.png help-snapped.png credits.png credits-scrolled.png closed.png)
    if(NOT EXISTS ${dir}/${shot})
      fail("${shot} was not taken at ${size}")
    endif()
  endforeach()
  expect_in(${dir}/help.json "\"name\": *\"tutorialMoleRatBonus\"")
  expect_in(${dir}/credits.json "\"name\": *\"labelPrivacy\"")
  # The tap on the terms address reached the link opener, which had no site to open.
  expect_in(${dir}/data/services.log "\"service\":\"links\",\"asked\":\"open\",\"url\":\"\"")
endforeach()
message(STATUS "help-credits: both screens at two sizes")
