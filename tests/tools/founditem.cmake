# Found items end to end, with the headless driver on a saved game at the
# tutorial's chest step that holds two bronze chests and a diamond find: the
# notice, the dialog, the refused STASH IT, the tutorial's gift with the
# artifact help card, the diamond find taken, and the back key over the
# dialog, at the default window size and at twice it. The game saved on
# closing holds what the dialog did.
#
# Included from tests/CMakeLists.txt it declares the test, which runs this
# same file again with `cmake -P` and the driver, script and work folder.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME driver.founditem-sessions
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quarvel-driver> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../drivers
            -DWORK=${CMAKE_BINARY_DIR}/test-output/founditem -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(driver.founditem-sessions PROPERTIES TIMEOUT 600)
  return()
endif()

set(SESSIONS_NAME founditem)
include(${CMAKE_CURRENT_LIST_DIR}/common/DriverSessions.cmake)
set(base ${WORK})

function(expect_not_in file regex)
  file(READ ${WORK}/${file} text)
  if(text MATCHES "${regex}")
    fail("${file} should not match ${regex}")
  endif()
endfunction()

foreach(size 360x640 720x1280)
  set(WORK ${base}/${size})
  set(data ${WORK}/data)
  file(MAKE_DIRECTORY ${data}/stores)
  configure_file(${SCRIPTS}/stores/founditem-step3.json ${data}/stores/quarvellaunch1.json COPYONLY)
  set(DRIVE_ARGS --seed 1 --size ${size})
  drive(founditem-step3.txt 0)
  foreach(shot notice.png dialog.png help.png diamonds.png again.png)
    if(NOT EXISTS ${WORK}/${shot})
      fail("${size}: ${shot} was not taken")
    endif()
  endforeach()
  expect_in(dialog.json "\"name\": *\"ZL_FoundItemMenuBar\"")
  expect_in(dialog.json "\"text\": *\"STASH IT\"")
  expect_in(back.json "\"name\": *\"ZL_NewItemFoundBar\"")
  # The closed dialog is in the tree, hidden.
  expect_in(back.json "\"name\": *\"ZL_FoundItemMenuBar\",[^}{]*\"visible\": *false")
  # The gift (a maxed cf1), the diamonds of the find (7 + 2), one card
  # counted, the artifact help marked, and the second chest still queued.
  file(READ ${data}/stores/quarvellaunch1.json saved)
  foreach(re "\"collectibles\": *\\[[^]]*\"id\": *\"cf1\",[^}]*\"level\": *5\\.0"
             "\"diamond\": *9\\.0" "\"cardCollected\": *1\\.0" "\"chestBronzeNum\": *0,"
             "\"helpTutorialArray\": *\\[[^]]*1,[^]]*1,[^]]*1[^]]*\\]"
             "\"foundItems\": *\\[[^]{]*{[^]{]*\"okCommand\": *\"openBronzeChest\"[^]{]*}[^]{]*\\]")
    if(NOT saved MATCHES "${re}")
      fail("${size}: the saved game does not match ${re}")
    endif()
  endforeach()
endforeach()
message(STATUS "founditem: the tutorial's chest opened into its gift, a diamond find taken, the dialog closed by the back key")
