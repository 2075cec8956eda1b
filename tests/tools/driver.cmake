# Tests that play scripts (tests/drivers/*.txt) with the headless driver.
#
# This file has two roles. Included from tests/CMakeLists.txt it declares the
# tests; each test runs this same file again with `cmake -P`, with a small
# generated config naming the program, its arguments and what to check, so
# that one test can run a program twice, compare files and read JSON, which
# add_test alone cannot.

if(CMAKE_SCRIPT_MODE_FILE)
  # ---------------------------------------------------------------- run mode
  include(${CONFIG})

  function(fail msg)
    message(FATAL_ERROR "${TEST_NAME}: ${msg}")
  endfunction()

  function(run_program dir)
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    # A private data folder per run, so no test touches the user's saves.
    set(ENV{QUARVEL_DATA_DIR} ${dir}/data)
    set(ENV{SDL_VIDEODRIVER} offscreen)
    set(ENV{SDL_AUDIODRIVER} dummy)
    foreach(store ${STORES})
      file(WRITE ${dir}/${STORES_IN}/stores/${store}.json "{\"name\": \"${store}\", \"bytes\": \"caf\\u00e9\"}\r\n")
    endforeach()
    # FROM=TO: a prepared file (a saved game) put in the run's folder.
    foreach(entry ${DATA_FILES})
      string(REGEX MATCH "^(.*)=(.*)$" _ "${entry}")
      configure_file(${CMAKE_MATCH_1} ${dir}/${CMAKE_MATCH_2} COPYONLY)
    endforeach()
    execute_process(COMMAND ${PROGRAM} ${ARGS}
      WORKING_DIRECTORY ${dir}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
      TIMEOUT 120)
    message(STATUS "${dir}: exit ${rc}\n--- stdout\n${out}--- stderr\n${err}")
    set(run_rc "${rc}" PARENT_SCOPE)
    set(run_out "${out}" PARENT_SCOPE)
    set(run_err "${err}" PARENT_SCOPE)
  endfunction()

  function(check_run dir)
    if(RC STREQUAL "nonzero")
      if(run_rc EQUAL 0)
        fail("expected a failure exit, got 0")
      endif()
    elseif(NOT run_rc STREQUAL RC)
      fail("expected exit ${RC}, got ${run_rc}")
    endif()
    foreach(re ${OUT})
      if(NOT "${run_out}${run_err}" MATCHES "${re}")
        fail("output does not match: ${re}")
      endif()
    endforeach()
    foreach(re ${NOT_OUT})
      if("${run_out}${run_err}" MATCHES "${re}")
        fail("output should not match: ${re}")
      endif()
    endforeach()
    if(DEFINED LAST)
      string(STRIP "${run_out}" trimmed)
      string(REGEX REPLACE "^.*\n" "" last_line "${trimmed}")
      if(NOT last_line STREQUAL LAST)
        fail("last line is \"${last_line}\", expected \"${LAST}\"")
      endif()
    endif()
    foreach(f ${ABSENT})
      if(EXISTS ${dir}/${f})
        fail("${f} should not have been written")
      endif()
    endforeach()
    # FILE=WxH: a PNG of that size.
    foreach(entry ${PNGS})
      string(REGEX MATCH "^(.*)=([0-9]+)x([0-9]+)$" _ "${entry}")
      set(f ${dir}/${CMAKE_MATCH_1})
      set(w ${CMAKE_MATCH_2})
      set(h ${CMAKE_MATCH_3})
      if(NOT EXISTS ${f})
        fail("${CMAKE_MATCH_1} was not written")
      endif()
      file(READ ${f} head LIMIT 24 HEX)
      if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452")
        fail("${CMAKE_MATCH_1} is not a PNG")
      endif()
      string(SUBSTRING "${head}" 32 8 hw)
      string(SUBSTRING "${head}" 40 8 hh)
      math(EXPR pw "0x${hw}")
      math(EXPR ph "0x${hh}")
      if(NOT pw EQUAL w OR NOT ph EQUAL h)
        fail("${CMAKE_MATCH_1} is ${pw}x${ph}, expected ${w}x${h}")
      endif()
    endforeach()
    # FILE:a.b.0.c=VALUE: the JSON file parses and holds VALUE at that path
    # (numbers compare without a trailing ".0", true is ON); a path ending in
    # "#" compares the length of the array there.
    foreach(entry ${JSON})
      string(REGEX MATCH "^([^:]*):([^=]*)=(.*)$" _ "${entry}")
      set(f ${CMAKE_MATCH_1})
      set(key "${CMAKE_MATCH_2}")
      string(REPLACE "." ";" path "${key}")
      set(want "${CMAKE_MATCH_3}")
      if(NOT EXISTS ${dir}/${f})
        fail("${f} was not written")
      endif()
      file(READ ${dir}/${f} doc)
      if(path MATCHES "#$")
        string(REGEX REPLACE "#$" "" path "${path}")
        string(JSON got ERROR_VARIABLE jerr LENGTH "${doc}" ${path})
      else()
        string(JSON got ERROR_VARIABLE jerr GET "${doc}" ${path})
      endif()
      if(jerr)
        fail("${f}: ${key}: ${jerr}")
      endif()
      string(REGEX REPLACE "^(-?[0-9]+)\\.0+$" "\\1" got "${got}")
      if(NOT got STREQUAL want)
        fail("${f}: ${key} is \"${got}\", expected \"${want}\"")
      endif()
    endforeach()
    # FILE:regex: the file's text matches the regex.
    foreach(entry ${FILE_MATCHES})
      string(REGEX MATCH "^([^:]*):(.*)$" _ "${entry}")
      set(f ${CMAKE_MATCH_1})
      set(re "${CMAKE_MATCH_2}")
      if(NOT EXISTS ${dir}/${f})
        fail("${f} was not written")
      endif()
      file(READ ${dir}/${f} text)
      if(NOT text MATCHES "${re}")
        fail("${f} does not match: ${re}")
      endif()
    endforeach()
    # FROM=TO: TO holds the same bytes as FROM.
    foreach(entry ${COPIED})
      string(REGEX MATCH "^(.*)=(.*)$" _ "${entry}")
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/${CMAKE_MATCH_1} ${dir}/${CMAKE_MATCH_2}
        RESULT_VARIABLE same)
      if(NOT same EQUAL 0)
        fail("${CMAKE_MATCH_2} is not a copy of ${CMAKE_MATCH_1}")
      endif()
    endforeach()
    if(DEFINED EMPTY_DIR)
      file(GLOB left ${dir}/${EMPTY_DIR}/*)
      if(left)
        fail("${EMPTY_DIR} should be empty, holds: ${left}")
      endif()
    endif()
  endfunction()

  run_program(${WORK}/run1)
  check_run(${WORK}/run1)
  if(SAME_FILES)
    run_program(${WORK}/run2)
    check_run(${WORK}/run2)
    foreach(f ${SAME_FILES})
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/run1/${f} ${WORK}/run2/${f}
        RESULT_VARIABLE same)
      if(NOT same EQUAL 0)
        fail("${f} differs between two runs with the same seed (see ${WORK}/run1 and run2)")
      endif()
    endforeach()
  endif()
  return()
endif()

# ------------------------------------------------------------ declaring tests
set(QDRIVER_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/../drivers)
set(QDRIVER_WORK ${CMAKE_BINARY_DIR}/test-output/driver)

# quarvel_driver_test(NAME [PROGRAM exe-or-genex] ARGS ... RC 0|nonzero|N
#   [OUT regex...] [NOT_OUT regex...] [LAST line] [PNGS f=WxH...]
#   [JSON f:path=value...] [FILE_MATCHES f:regex...] [SAME_FILES f...] [STORES name... STORES_IN dir]
#   [COPIED from=to...] [EMPTY_DIR dir] [ABSENT f...] [DATA_FILES source=f...])
# Relative paths are inside the run's own folder, which is the program's
# working directory.
function(quarvel_driver_test name)
  cmake_parse_arguments(T "" "PROGRAM;RC;LAST;STORES_IN;EMPTY_DIR"
    "ARGS;OUT;NOT_OUT;PNGS;JSON;FILE_MATCHES;SAME_FILES;STORES;COPIED;ABSENT;DATA_FILES" ${ARGN})
  if(NOT T_PROGRAM)
    set(T_PROGRAM $<TARGET_FILE:quarvel-driver>)
  endif()
  if(NOT DEFINED T_RC)
    set(T_RC 0)
  endif()
  if(NOT T_STORES_IN)
    set(T_STORES_IN data)
  endif()
  # Bracket arguments keep regexes, semicolons and quotes as they are.
  set(cfg "set(TEST_NAME [==[driver.${name}]==])\nset(WORK [==[${QDRIVER_WORK}/${name}]==])\n")
  foreach(var ARGS OUT NOT_OUT PNGS JSON FILE_MATCHES SAME_FILES STORES COPIED ABSENT DATA_FILES)
    string(APPEND cfg "set(${var}")
    foreach(item ${T_${var}})
      string(APPEND cfg " [==[${item}]==]")
    endforeach()
    string(APPEND cfg ")\n")
  endforeach()
  foreach(var RC STORES_IN)
    string(APPEND cfg "set(${var} [==[${T_${var}}]==])\n")
  endforeach()
  foreach(var LAST EMPTY_DIR)
    if(DEFINED T_${var})
      string(APPEND cfg "set(${var} [==[${T_${var}}]==])\n")
    endif()
  endforeach()
  set(config ${QDRIVER_WORK}/${name}.cmake)
  file(WRITE ${config} "${cfg}")
  add_test(NAME driver.${name}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${T_PROGRAM} -DCONFIG=${config} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  set_tests_properties(driver.${name} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    TIMEOUT 300)
endfunction()

# Same seed, same script: byte-identical picture and dump, on both scenes.
foreach(scene game gallery)
  quarvel_driver_test(repeat-${scene}
    ARGS --seed 42 --scene ${scene} ${QDRIVER_SCRIPTS}/repeat.txt
    LAST "driver: ok, 61 frames"
    PNGS frame.png=360x640
    SAME_FILES frame.png tree.json)
endforeach()

# The start-up picture: 320x480 scaled by min(360/320, 640/480) = 1.125 to
# 360x540, centred across and 35% down the free height: (640 - 540) * 0.35.
quarvel_driver_test(startup-picture
  ARGS --seed 1 ${QDRIVER_SCRIPTS}/startup.txt
  JSON tree.json:stage.kind=stage
       tree.json:overlay.children.0.name=startup
       tree.json:overlay.children.0.kind=image
       tree.json:overlay.children.0.visible=ON
       tree.json:overlay.children.0.bounds.0=0
       tree.json:overlay.children.0.bounds.1=35
       tree.json:overlay.children.0.bounds.2=360
       tree.json:overlay.children.0.bounds.3=540)

# Loading, then the two intros, then the start screen with its title and version.
quarvel_driver_test(game-reaches-start-screen
  ARGS --seed 1 ${QDRIVER_SCRIPTS}/start-screen.txt
  LAST "driver: ok, 563 frames"
  PNGS start.png=360x640
  JSON "tree.json:overlay.children#=0"
  FILE_MATCHES "tree.json:\"name\": *\"title\"" "tree.json:\"text\": *\"PLAY\"" "tree.json:\"text\": *\"v1\\.1\\.2\"")

# A missing start-up picture is reported, and the game still runs.
quarvel_driver_test(startup-picture-missing
  ARGS --seed 1 --assets no-such-folder ${QDRIVER_SCRIPTS}/repeat.txt
  OUT "start-up picture .*no-such-folder/startup.png"
  LAST "driver: ok, 61 frames"
  JSON "tree.json:overlay.children#=0")

# Every bad line is named by its number; nothing runs.
quarvel_driver_test(bad-lines
  ARGS ${QDRIVER_SCRIPTS}/bad-lines.txt
  RC 1
  OUT "driver: [^\n]*bad-lines.txt:5: unknown command \"jump\""
      "bad-lines.txt:6: frames: the frame count must be a whole number"
      "bad-lines.txt:7: frames: unexpected \"9\""
      "bad-lines.txt:9: key: unknown key \"escape\""
      "bad-lines.txt:10: clock: "
      "bad-lines.txt:11: tap: missing"
      "bad-lines.txt:12: resize: the width must be from 1"
      "bad-lines.txt:13: shot: missing"
      "bad-lines.txt:14: wait: the time must be from 0"
      "bad-lines.txt:15: down: the touch id"
      "bad-lines.txt:16: hover: unexpected \"3\""
      "bad-lines.txt:18: tap-on: missing the name or text"
      "bad-lines.txt:19: expect-visible: missing the name or text"
      "bad-lines.txt:20: save-faults: write on or off"
  NOT_OUT "bad-lines.txt:(1|2|3|4|8|17):" "driver: ok")

# Menu, search and home leave at once; back does not.
set(QDRIVER_KEY_CASES "menu|ends" "search|ends" "home|ends" "back|runs on")
foreach(case ${QDRIVER_KEY_CASES})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 key)
  list(GET case 1 outcome)
  set(script ${QDRIVER_WORK}/key-${key}.txt)
  file(WRITE ${script} "frames 3\nkey ${key}\nframes 5\nshot after-key.png\n")
  if(outcome STREQUAL "ends")
    quarvel_driver_test(key-${key} ARGS ${script} LAST "driver: ok, 3 frames, ended" ABSENT after-key.png)
  else()
    quarvel_driver_test(key-${key} ARGS ${script} LAST "driver: ok, 8 frames" PNGS after-key.png=360x640)
  endif()
endforeach()

quarvel_driver_test(close
  ARGS ${QDRIVER_SCRIPTS}/close.txt
  LAST "driver: ok, 3 frames, ended"
  ABSENT never.png)

# 2 frames, none while away (whatever the time), 3 after coming back.
quarvel_driver_test(lifecycle
  ARGS ${QDRIVER_SCRIPTS}/lifecycle.txt
  LAST "driver: ok, 5 frames")

quarvel_driver_test(resize
  ARGS --size 320x480 ${QDRIVER_SCRIPTS}/resize.txt
  PNGS resized.png=400x700
  JSON resized.json:overlay.children.0.kind=image)

# The stores are copied byte for byte from the data folder in force: the
# environment's, or --data-dir's, which wins over it.
quarvel_driver_test(stores-from-environment
  ARGS ${QDRIVER_SCRIPTS}/stores.txt
  STORES main stats STORES_IN data
  COPIED data/stores/main.json=copied/main.json data/stores/stats.json=copied/stats.json)
quarvel_driver_test(stores-from-option
  ARGS --data-dir chosen ${QDRIVER_SCRIPTS}/stores.txt
  STORES main STORES_IN chosen
  COPIED chosen/stores/main.json=copied/main.json)
quarvel_driver_test(stores-none
  ARGS --data-dir fresh ${QDRIVER_SCRIPTS}/stores.txt
  LAST "driver: ok, 2 frames"
  EMPTY_DIR copied)

# The gallery after `wait 1000`: its text nodes carry their text, and the
# mover of its two-second tween stands half-way along the rail, so script
# time reaches the animations (layout from DisplayGallery.cpp at scale 1.125).
quarvel_driver_test(gallery
  ARGS --seed 3 --scene gallery ${QDRIVER_SCRIPTS}/gallery.txt
  PNGS gallery.png=360x640
  JSON gallery.json:stage.children.0.name=displayGallery
       gallery.json:stage.children.0.children.0.kind=text
       "gallery.json:stage.children.0.children.0.text=DISPLAY GALLERY"
       gallery.json:stage.children.0.children.2.children.1.name=mover
       gallery.json:stage.children.0.children.2.children.1.bounds.0=162)

# The driver reads its clock settings from a file (nested keys flattened)
# and --set wins over the file.
file(WRITE ${QDRIVER_WORK}/clock-settings.json "{\"driver\": {\"wallStart\": \"soon\", \"utcOffsetMinutes\": \"bad\"}}")
quarvel_driver_test(clock-settings
  ARGS --settings ${QDRIVER_WORK}/clock-settings.json --set driver.utcOffsetMinutes=60 ${QDRIVER_SCRIPTS}/close.txt
  OUT "setting driver.wallStart = \"soon\""
  NOT_OUT "driver.utcOffsetMinutes"
  LAST "driver: ok, 3 frames, ended")

# A bad command line names the option and exits with 2, before any window.
file(WRITE ${QDRIVER_WORK}/broken-settings.json "{\"driver\": {\"wallStart\": 1,}")
set(QDRIVER_BAD_OPTIONS
  "--size|12|option --size"
  "--size|0x480|option --size"
  "--seed|-4|option --seed"
  "--set|novalue|option --set"
  "--scene|menu|option --scene"
  "--fullscreen|unknown option --fullscreen"
  "--bogus|unknown option --bogus"
  "--settings|missing.json|cannot read settings file missing.json"
  "--settings|${QDRIVER_WORK}/broken-settings.json|broken-settings.json: not valid JSON")
set(i 0)
foreach(case ${QDRIVER_BAD_OPTIONS})
  string(REPLACE "|" ";" case "${case}")
  list(POP_BACK case expected)
  math(EXPR i "${i} + 1")
  quarvel_driver_test(bad-option-${i}
    ARGS ${case} ${QDRIVER_SCRIPTS}/close.txt
    RC 2 OUT "quarvel-driver: [^\n]*${expected}")
endforeach()
quarvel_driver_test(missing-script ARGS RC 2 OUT "quarvel-driver: missing SCRIPT")
quarvel_driver_test(unreadable-script ARGS no-such-script.txt RC 2 OUT "cannot read the script no-such-script.txt")
quarvel_driver_test(game-bad-option PROGRAM $<TARGET_FILE:quarvel> ARGS --size 1 RC 2 OUT "quarvel: option --size")
quarvel_driver_test(game-help PROGRAM $<TARGET_FILE:quarvel> ARGS --help OUT "usage: quarvel " "--fullscreen")
# The application leaves and comes back at any moment of start-up (a window
# manager sends focus notices while the window opens): on the first frame,
# while the assets load, in each intro and on the start screen. Start-up
# goes on to the start screen each time, and PLAY leads to the play screen.
set(QDRIVER_NOTICE_CASES
  "first-frame|"
  "loading|frames 3"
  "publisher-intro|wait 1500"
  "studio-intro|wait 6000"
  "start-screen|wait 10000")
foreach(case ${QDRIVER_NOTICE_CASES})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 when)
  list(GET case 1 before)
  set(script ${QDRIVER_WORK}/notices-${when}.txt)
  file(WRITE ${script} "${before}\ndeactivate\nframes 10\nclock +60000\nactivate\nwait 12000\nshot start.png\n"
                       "dump start.json\ntap 180 345\nwait 1500\nshot play.png\ndump play.json\n")
  quarvel_driver_test(notices-${when}
    ARGS --seed 1 ${script}
    PNGS start.png=360x640 play.png=360x640
    FILE_MATCHES "start.json:\"text\": *\"PLAY\"" "play.json:\"name\": *\"buttonUpgrade\""
                 "play.json:\"name\": *\"densityBar\"")
endforeach()
# A window resized after start-up keeps the laid-out frame and shows it whole.
quarvel_driver_test(window-resize
  ARGS --seed 1 --size 720x1280 ${QDRIVER_SCRIPTS}/window-resize.txt
  PNGS big.png=720x1280 small.png=360x640 wide.png=1280x720 wide-warning.png=1280x720 back.png=720x1280
  FILE_MATCHES "small.json:\"text\": *\"9/10\"" "wide.json:\"text\": *\"8/10\""
               "wide-warning.json:\"text\": *\"Follow the tutorial first\"")

# Scripts that find what they tap: the HUD's refused buttons open the warning
# dialog, whose OK closes it; the dump names the open screens after their classes.
# The same steps on a larger screen, where everything lies elsewhere.
foreach(size 360x640 720x1280)
  quarvel_driver_test(hud-tap-on-${size}
    ARGS --seed 1 --size ${size} ${QDRIVER_SCRIPTS}/hud-tap-on.txt
    LAST "driver: ok, 1086 frames"
    PNGS refused.png=${size} closed.png=${size}
    FILE_MATCHES "refused.json:\"name\": *\"ZL_InGameState\"" "refused.json:\"name\": *\"ZL_InGameMenuBar\""
                 "refused.json:\"name\": *\"ZL_WarningTextMenuBar\"" "refused.json:\"name\": *\"ZL_TutorialPicBar\"")
endforeach()

# The help card opens when the eighth layer starts (the saved game is at the
# seventh, 700 taps break it) and closes with its CLOSE button.
string(REPEAT "tap 180 560\n" 720 QDRIVER_DIG)
file(READ ${QDRIVER_SCRIPTS}/help-card.txt QDRIVER_HELP_CHECKS)
file(WRITE ${QDRIVER_WORK}/help-card.txt "wait 12000\ntap-on buttonPlay\nwait 1500\n${QDRIVER_DIG}${QDRIVER_HELP_CHECKS}")
quarvel_driver_test(help-card
  ARGS --seed 1 ${QDRIVER_WORK}/help-card.txt
  DATA_FILES ${QDRIVER_SCRIPTS}/stores/seventh-layer.json=data/stores/quarvellaunch1.json
  PNGS help.png=360x640 closed.png=360x640
  FILE_MATCHES "help.json:\"text\": *\"SKILLS\"")

# A step that does not hold stops the run there, naming its line and what is
# on the screen instead. Each case: the steps after PLAY, the failing line's
# number, the message.
set(QDRIVER_LOOKUP_ERRORS
  "no-such-name|tap-on buttonNothing|4|tap-on buttonNothing: nothing visible has this name or text[^\n]* visible names: [^\n]*buttonShop[^\n]* visible texts: [^\n]*\"Dmg/clk\""
  "covered|tap-on buttonShop\nwait 600\ntap-on buttonUpgrade|6|tap-on buttonUpgrade: covered: the touch at \\([0-9.]+, [0-9.]+\\) would go to a quad in ZL_WarningTextMenuBar, not to \"buttonUpgrade\" in ZL_InGameMenuBar"
  "no-touches|tap-on TAP THE GROUND UNTIL IT BREAKS|4|tap-on TAP THE GROUND UNTIL IT BREAKS: takes no touches: [^\n]* not to \"tutorialLabel\" in tutorialBox"
  "visible-but-hidden|expect-visible buttonPortal|4|expect-visible buttonPortal: not visible[^\n]* visible names: [^\n]*buttonPremium"
  "hidden-but-visible|tap-on buttonShop\nwait 600\nexpect-hidden Follow the tutorial first|6|expect-hidden Follow the tutorial first: the text \"Follow the tutorial first\" in ZL_WarningTextMenuBar is visible at .[0-9]")
foreach(case ${QDRIVER_LOOKUP_ERRORS})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 steps)
  list(GET case 2 line)
  list(GET case 3 message)
  set(script ${QDRIVER_WORK}/lookup-${name}.txt)
  file(WRITE ${script} "wait 12000\ntap-on buttonPlay\nwait 1500\n${steps}\nshot after.png\n")
  quarvel_driver_test(lookup-${name}
    ARGS --seed 1 ${script}
    RC 1
    OUT "driver: [^\n]*lookup-${name}.txt:${line}: ${message}"
    ABSENT after.png)
endforeach()

# A prepared game past the tutorial with two workers on their slots and the
# first at level 25: Frenzy bought from the slot panel's skill dialog, the
# active-skill row above the panel, Frenzy started from its icon, the worker
# list from the bar with its multiples, TAKE ALL, each closed again, and the
# second worker destroyed and built again beside the first: COMBO.
quarvel_driver_test(workers-placed
  ARGS --seed 1 ${QDRIVER_SCRIPTS}/workers-placed.txt
  DATA_FILES ${QDRIVER_SCRIPTS}/stores/workers-placed.json=data/stores/quarvellaunch1.json
  PNGS placed.png=360x640 frenzy-dialog.png=360x640 panel-row.png=360x640 frenzy.png=360x640 list-x10.png=360x640
       take-all.png=360x640 combo.png=360x640
  FILE_MATCHES "panel-row.json:\"name\": *\"activeSkillLayer\"" "panel-row.json:\"text\": *\"DESTROY\"")

# A game past the tutorial: the mole rat crosses, held for 1500 ms it opens
# the bonus pop-up with a gold bonus; the back key leaves the roll open and
# ACCEPT pays the gold.
quarvel_driver_test(mole-rat-bonus
  ARGS --seed 1 ${QDRIVER_SCRIPTS}/mole-rat-bonus.txt
  DATA_FILES ${QDRIVER_SCRIPTS}/stores/workers-placed.json=data/stores/quarvellaunch1.json
  PNGS mole-rat-bonus-popup.png=360x640 mole-rat-bonus-answer.png=360x640
  FILE_MATCHES "popup.json:\"text\": *\"Bonus Gold\"" "popup.json:\"text\": *\"ACCEPT\""
               "answer.json:\"text\": *\"3.06K Gold have been added\"")

# The game ended while a "dpsDown" roll was open: the next start applies the
# penalty for its full time without the pop-up, the banner counting it down;
# the back key hides the banner, the countdown runs on.
quarvel_driver_test(bonus-penalty-restart
  ARGS --seed 1 ${QDRIVER_SCRIPTS}/bonus-penalty-restart.txt
  DATA_FILES ${QDRIVER_SCRIPTS}/stores/bonus-penalty-open.json=data/stores/quarvellaunch1.json
  PNGS bonus-banner.png=360x640)

# The same gold bonus doubled for free: the stand-in's neutral advertisement,
# watched to the end, pays twice the gold and closes the pop-up.
quarvel_driver_test(mole-rat-bonus-ad
  ARGS --seed 1 --set standin.ads.panel.auto=grant --set standin.ads.countdown=1
       ${QDRIVER_SCRIPTS}/mole-rat-bonus-ad.txt
  DATA_FILES ${QDRIVER_SCRIPTS}/stores/workers-placed.json=data/stores/quarvellaunch1.json
  PNGS mole-rat-bonus-doubled.png=360x640
  FILE_MATCHES "doubled.json:\"text\": *\"6.12K Gold have been added\""
               "data/services.log:\"asked\":\"load\",\"kind\":\"neutral\",\"texts\":\\[\"Bonus Gold\",\"Get 6.12K Gold\"\\]")
