#!/usr/bin/env bash
# The game as a person starts it: the real executable in a real X window
# (Xvfb, no window manager), clicked with xdotool and looked at with
# ImageMagick. It must reach the start screen, start a game when PLAY is
# clicked, show the play screen, and save when its window is closed.
#
#   tests/window/real-window.sh BUILD_DIR [OUT_DIR]
#
# On failure it says what it saw: the last line of the game's service log
# and the screenshot it took.
set -euo pipefail
# As a person starts it: SDL picks its own drivers (the headless tests'
# offscreen video would open no window at all).
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
build="$(cd "$1" && pwd)"
out="${2:-$build/test-output/real-window}"

if [ -z "${QUARVEL_IN_XVFB:-}" ]; then
  rm -rf "$out"
  mkdir -p "$out"
  export QUARVEL_IN_XVFB=1
  # A fresh X server of its own, with no window manager. The display number
  # starts at a random place: lock files only guard one file system, and X
  # servers in other roots on the same machine share the socket names.
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1400x24 -nolisten tcp" "$0" "$build" "$out"
fi

game="$build/apps/quarvel"
closer="$build/tests/window/quarvel-close-window"
data="$out/data"
log="$data/services.log"
store="$data/stores/quarvellaunch1.json"
pid=""

fail() {
  echo "real-window: $1" >&2
  if [ -s "$log" ]; then
    echo "  last line of $log: $(tail -n 1 "$log")" >&2
  else
    echo "  $log: nothing logged" >&2
  fi
  [ -n "${2:-}" ] && echo "  screenshot: $2" >&2
  echo "  the game's output: $out/game.log" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

# Waits up to $1 seconds for the log to match $2.
wait_for_log() {
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    grep -q -- "$2" "$log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended by itself (exit $(wait "$pid"; echo $?))"
    sleep 0.2
  done
  return 1
}

shot() { import -window "$wid" "$out/$1"; }

# The mean colour of a region WxH+X+Y of a picture, as "R G B" in 0..255.
mean() {
  convert "$1" -crop "$2" +repage -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n' info:
}

# How many pixels of a region differ between two pictures.
differing() {
  convert "$1" -crop "$3" +repage "$out/a.png"
  convert "$2" -crop "$3" +repage "$out/b.png"
  compare -metric AE -fuzz 5% "$out/a.png" "$out/b.png" null: 2>&1 || true
}

"$game" --data-dir "$data" --seed 1 >"$out/game.log" 2>&1 &
pid=$!

# Every top-level window with its name, for a failure message.
windows() {
  local id
  for id in $(xdotool search --name '' 2>/dev/null); do
    echo "    $id: $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

wid=""
for _ in $(seq 1 300); do
  wid="$(xdotool search --name '^Quarvel$' 2>/dev/null | head -n 1 || true)"
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended before its window opened"
  sleep 0.2
done
if [ -z "$wid" ]; then
  echo "real-window: the X server's windows (DISPLAY=$DISPLAY):" >&2
  windows >&2
  fail "no window named Quarvel within 60 s"
fi
geometry="$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')"
[ "$geometry" = "360x640" ] || fail "the window is $geometry, not the default 360x640"

# Both intros, then the start screen, which sends the first analytics report.
if ! wait_for_log 60 '"name":"StartScreen"'; then
  shot stuck.png
  fail "no start screen within 60 s" "$out/stuck.png"
fi
sleep 1
shot start.png
read -r r g b < <(mean "$out/start.png" 360x60+0+30)
[ "$b" -gt "$r" ] || fail "the start screen's sky is not blue (mean colour $r $g $b)" "$out/start.png"
read -r r g b < <(mean "$out/start.png" 320x200+20+400)
[ "$r" -gt "$b" ] && [ "$r" -gt 60 ] || fail "the start screen's earth is not brown (mean colour $r $g $b)" "$out/start.png"

# PLAY, where the start screen puts it: centred, 344 pixels down at 360x640.
xdotool mousemove --window "$wid" 180 344 click 1
wait_for_log 10 '"action":"Starting Game"' || { shot after-play.png; fail "clicking PLAY started no game" "$out/after-play.png"; }
sleep 2
shot play.png
hud="$(differing "$out/start.png" "$out/play.png" 360x120+0+0)"
ground="$(differing "$out/start.png" "$out/play.png" 320x300+20+320)"
[ "$hud" -gt 2000 ] || fail "the top of the play screen looks like the start screen ($hud pixels differ)" "$out/play.png"
[ "$ground" -gt 5000 ] || fail "the ground of the play screen looks like the start screen ($ground pixels differ)" "$out/play.png"

# A tap on the ground digs: the first layer's density drops.
xdotool mousemove --window "$wid" 180 380 click 1
sleep 0.5

# The window made wider than tall: the whole frame shows, scaled by 1.125
# and centred (405 pixels wide, 437 in), with dark bars on both sides.
xdotool windowmove "$wid" 0 0
xdotool windowsize "$wid" 1280 720
sleep 1.5
shot wide.png
size="$(identify -format '%wx%h' "$out/wide.png")"
[ "$size" = "1280x720" ] || fail "the window did not take the size 1280x720 ($size)" "$out/wide.png"
read -r r g b < <(mean "$out/wide.png" 400x720+20+0)
[ $((r + g + b)) -lt 40 ] || fail "no bar beside the resized frame (mean colour $r $g $b)" "$out/wide.png"
convert "$out/wide.png" -crop 405x720+437+0 +repage -resize '360x640!' "$out/wide-frame.png"
changed="$(differing "$out/play.png" "$out/wide-frame.png" 320x300+20+320)"
[ "$changed" -lt 30000 ] || fail "the resized window does not show the play screen's ground ($changed pixels differ)" "$out/wide.png"
# The shop button, where the resized window shows it: locked while the
# tutorial starts, it opens a warning over a dimmed screen.
xdotool mousemove --window "$wid" 700 74 click 1
sleep 1
shot wide-warning.png
read -r r0 g0 b0 < <(mean "$out/wide.png" 405x720+437+0)
read -r r1 g1 b1 < <(mean "$out/wide-warning.png" 405x200+437+520)
[ $((r1 + g1 + b1)) -lt $(((r0 + g0 + b0) * 4 / 5)) ] ||
  fail "a click on the resized window's shop button opened nothing (mean $r0 $g0 $b0, then $r1 $g1 $b1)" "$out/wide-warning.png"

# Closed as a window manager would: the game saves and ends.
rm -f "$store"
"$closer" "$wid" || fail "the window could not be asked to close"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then fail "the game did not end within 20 s of its window closing"; fi
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "the game ended with exit code $rc when its window closed"
[ -s "$store" ] || fail "closing the window wrote no saved game ($store)"
grep -q '"saved"' "$store" || fail "the saved game $store holds no \"saved\" key"
echo "real-window: ok (start screen, PLAY, play screen, resized, saved on close; pictures in $out)"
