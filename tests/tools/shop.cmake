# The diamond shop end to end, with the headless driver, at the default size
# and at 720x1280: a prepared game with 200 diamonds opens the shop from the
# bar, buys a stack of gold and a bronze chest, closes it with the back key
# and quits; the saved game holds what was paid and the artifact.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.shop-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/shop -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.shop-sessions PROPERTIES TIMEOUT 600)
  return()
endif()

set(SESSIONS_NAME shop)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)

foreach(size 360x640 720x1280)
  file(REMOVE_RECURSE ${data})
  configure_file(${SCRIPTS}/stores/shop.json ${data}/stores/quarvellaunch1.json COPYONLY)
  set(DRIVE_ARGS --seed 1 --size ${size})
  drive(shop.txt 0)
  foreach(shot shop-open shop-chest shop-scrolled shop-closed)
    if(NOT EXISTS ${WORK}/${shot}.png)
      fail("${shot}.png was not taken at ${size}")
    endif()
    file(RENAME ${WORK}/${shot}.png ${WORK}/${shot}-${size}.png)
  endforeach()
  file(READ ${WORK}/shop-chest.json tree)
  if(NOT tree MATCHES "\"name\": *\"ZL_ShopMenuBar\"")
    fail("the shop is not in the display tree at ${size}")
  endif()
  # Both purchases reached the saved game: 5 and 3 of the 215 the loaded
  # game holds once its achievements have paid, and one artifact.
  file(READ ${data}/stores/quarvellaunch1.json saved)
  string(JSON diamond GET "${saved}" allData statistic diamond)
  string(JSON cards GET "${saved}" allData statistic cardCollected)
  if(NOT diamond EQUAL 207 OR NOT cards EQUAL 1)
    fail("the save holds ${diamond} diamonds and ${cards} artifacts at ${size}, not 207 and 1")
  endif()
endforeach()
message(STATUS "shop: gold and a chest bought in the shop at both sizes and found in the save")
