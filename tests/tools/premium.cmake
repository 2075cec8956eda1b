# The premium screen end to end, with the headless driver at the default
# size: a prepared game opens the screen from the bar, takes the helper ad's
# 10 diamonds, buys the first pack on the store's stand-in and closes the
# screen with the back key; the saved game holds both credits and the
# order, the stand-in owns nothing more, and a restart changes nothing.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, scripts and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.premium-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/premium -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.premium-sessions PROPERTIES TIMEOUT 600)
  return()
endif()

set(SESSIONS_NAME premium)
set(DRIVE_ARGS --seed 1 --size 360x640 --set standin.billing.panel.auto=buy --set standin.ads.panel.auto=grant
    --set standin.ads.countdown=1)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)

function(check_saved when)
  file(READ ${data}/stores/quarvellaunch1.json saved)
  string(JSON diamond GET "${saved}" allData statistic diamond)
  string(JSON orders LENGTH "${saved}" creditedOrders)
  if(NOT diamond EQUAL 27 OR NOT orders EQUAL 1)
    fail("${when}: the save holds ${diamond} diamonds and ${orders} credited orders, not 27 and 1")
  endif()
  file(READ ${data}/stores/standin_billing.json owned)
  string(JSON left LENGTH "${owned}" owned)
  if(NOT left EQUAL 0)
    fail("${when}: the store still owns ${left} orders")
  endif()
endfunction()

configure_file(${SCRIPTS}/stores/premium.json ${data}/stores/quarvellaunch1.json COPYONLY)
drive(premium-buy.txt 0)
foreach(shot premium-open premium-bought)
  if(NOT EXISTS ${WORK}/${shot}.png)
    fail("${shot}.png was not taken")
  endif()
endforeach()
file(READ ${WORK}/premium-bought.json tree)
if(NOT tree MATCHES "\"name\": *\"ZL_PremiumMenuBar\"")
  fail("the screen is not in the display tree")
endif()
check_saved("after the purchase")
drive(premium-again.txt 0)
check_saved("after a restart")
message(STATUS "premium: the ad's and the pack's diamonds credited once, the order consumed, a restart changing nothing")
