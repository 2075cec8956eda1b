# The artifact screen end to end, with the headless driver on a saved game
# at the tutorial's chest step that holds two bronze chests: the first chest
# opens into the tutorial's gift, whose EQUIP opens the Equip tab at step 6;
# the equip lesson through the first slot (step 8) and the picker's EQUIP
# (step 9), the back key at each of these steps leaving the lesson a way
# on; each tab and the back key on each; at the default window size and at
# twice it. A second session on the game saved on closing finds the gift
# still equipped and its damage per tap in the rates, with the screen never
# opened.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, script and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.artifacts-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/artifacts -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.artifacts-sessions PROPERTIES TIMEOUT 600)
  return()
endif()

set(SESSIONS_NAME artifacts)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)
set(base ${WORK})

foreach(size 360x640 720x1280)
  set(WORK ${base}/${size})
  set(data ${WORK}/data)
  file(MAKE_DIRECTORY ${data}/stores)
  configure_file(${SCRIPTS}/stores/artifacts-equip.json ${data}/stores/quarvellaunch1.json COPYONLY)
  set(DRIVE_ARGS --seed 1 --size ${size})
  drive(artifacts-equip.txt 0)
  foreach(shot equip-step6.png picker-step8.png help-equip.png equipped.png stash.png equip.png)
    if(NOT EXISTS ${WORK}/${shot})
      fail("${size}: ${shot} was not taken")
    endif()
  endforeach()
  # The hand over the first slot at step 6 and over the picker's EQUIP at
  # step 8: the controls and the hand are in the dumps with their bounds.
  expect_in(equip-step6.json "\"name\": *\"equipSlot0\"")
  expect_in(equip-step6.json "\"text\": *\"EQUIP AN ARTIFACT\"")
  expect_in(picker-step8.json "\"name\": *\"ZL_InventoryCollectibleMenuBar\"")
  expect_in(picker-step8.json "\"text\": *\"EQUIP AN ARTIFACT\"")
  expect_in(closed.json "\"name\": *\"ZL_CollectibleMenuBar\",[^}{]*\"visible\": *false")
  # The gift saved in the first equip slot.
  file(READ ${data}/stores/quarvellaunch1.json saved)
  foreach(re "\"equippedCollectibles\": *\\[[^]]*\"id\": *\"cf1\""
             "\"collectibles\": *\\[[^]]*\"id\": *\"cf1\",[^}]*\"level\": *5\\.0")
    if(NOT saved MATCHES "${re}")
      fail("${size}: the saved game does not match ${re}")
    endif()
  endforeach()

  # The restart: the gift's 30 damage per tap on top of the 1 of a bare
  # hand, in the bar's rates before the screen is opened.
  drive(artifacts-restart.txt 0)
  expect_in(restart.json "\"text\": *\"31\"")
endforeach()
message(STATUS "artifacts: the tutorial's gift equipped from its pop-up, the back key leaving the lesson a way on, each tab, and the bonus after a restart")
