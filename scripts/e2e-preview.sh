#!/usr/bin/env bash
# End-to-end check of the live preview under a real X server (not part of
# the test suite). Starts the editor with the README command on the fixture
# page in tests/e2e/site, then hovers the link, clicks it and presses Back,
# taking a screenshot after each step into the folder given (default
# /tmp/lunet-e2e). Then it opens the tables-and-forms page: a screenshot,
# then one after each of clicking the second radio, typing into the edit,
# typing after a Tab (into the password field) and pressing Reset. Last,
# the page with a 31-column table: every F5 must show
# one "Table has too many Columns" box, never two at once. Auto Update is off
# throughout, so no tick recreates the controls. Needs xdotool and
# ImageMagick's import.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/lunet-e2e}
mkdir -p "$out"
rm -f "$out"/*.png

e2e_here=$here
. "$here/scripts/e2e-common.sh"
e2e_display :77

site="$here/tests/e2e/site"
editor=0
trap 'kill $editor 2>/dev/null || true; kill ${e2e_xvfb:-0} 2>/dev/null || true' EXIT

boxes() { xdotool search --onlyvisible --name '^Error$' 2>/dev/null | wc -l; }

# Starts the editor on a page of the site and waits until the main window's
# caption is the page's title, which it becomes once the preview shows it.
start_editor() {
  local page=$1 title=$2
  if [ "$editor" != 0 ]; then kill "$editor" 2>/dev/null || true; wait "$editor" 2>/dev/null || true; fi
  settings=$(mktemp -d)
  printf '%s\r\n' '[LastFiles]' "File1=$site/$page" 'AutoLoad=1' '' \
    '[Defaults]' 'ShowImages=1' 'AutoUpdateHTML=0' '' \
    '[WindowAttributes]' 'Top=0' 'Left=0' 'Width=800' 'Height=600' 'SplitPosition=30' 'SplitDirection=0' \
    > "$settings/LUNET.INI"
  LUNET_WINDIR=$settings "$here/scripts/run-editor.sh" >> "$out/editor.log" 2>&1 &
  editor=$!
  wait_for "$title" || { echo "the editor did not show $page" >&2; exit 1; }
}
# Waits for the window captioned $1; returns at once, with no window, when a
# box shows first.
wait_for() {
  window=""
  for _ in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    # A box raised while the page is laid out may come before the caption.
    [ "$(boxes)" -gt 0 ] && return 0
    sleep 0.5
  done
  [ -n "$window" ] || return 1
  sleep 1
}
shot() {
  import -window root "$out/$1.png"
  echo "$1: caption \"$([ -n "$window" ] && xdotool getwindowname "$window")\""
}

start_editor index.htm 'Lunet preview check'
shot 1-start

# The link "second page" in the preview, relative to the window.
eval "$(xdotool getwindowgeometry --shell "$window")"
link_x=$((X + ${LINK_X:-293}))
link_y=$((Y + ${LINK_Y:-448}))
xdotool mousemove "$link_x" "$link_y"
sleep 0.5
shot 2-hover
xdotool click 1
sleep 1
shot 3-second-page
back_x=$((X + ${BACK_X:-463}))
back_y=$((Y + ${BACK_Y:-101}))
xdotool mousemove "$back_x" "$back_y" click 1
sleep 1
shot 4-back

# Tables and forms. The places are relative to the window, for the fixture
# at the window size above.
start_editor tables.htm 'Lunet tables check'
eval "$(xdotool getwindowgeometry --shell "$window")"
shot 5-tables
xdotool mousemove $((X + ${RADIO2_X:-197})) $((Y + ${RADIO2_Y:-445})) click 1
sleep 0.5
shot 6-second-radio
xdotool mousemove $((X + ${EDIT_X:-120})) $((Y + ${EDIT_Y:-414})) click 1
xdotool key End type ' typed'
sleep 0.5
shot 7-typed
# Tab goes on to the next control of the page: the password field.
xdotool key Tab type 'x'
sleep 0.5
shot 7-tabbed
xdotool mousemove $((X + ${RESET_X:-96})) $((Y + ${RESET_Y:-560})) click 1
sleep 0.5
shot 8-reset

# The 31-column table: a box when the page is shown, and one per F5.
# There is no window manager: a box is closed by a click on its OK button
# (bottom right), and a click in the preview gives the main window the keys.
close_box() {
  local box X Y WIDTH HEIGHT SCREEN WINDOW
  for _ in $(seq 1 20); do
    box=$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n 1 || true)
    [ -n "$box" ] || return 0
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH - 45)) $((Y + HEIGHT - 22)) click 1
    sleep 1
  done
}
start_editor wide.htm 'Lunet wide table check'
shot 9-wide-box
# Start-up lays the page out more than once, each layout with its box.
startup=0
while [ "$(boxes)" -gt 0 ]; do
  startup=$((startup + 1)); close_box; sleep 2
done
echo "boxes one after another at start-up: $startup"
wait_for 'Lunet wide table check' || { echo "the editor did not show wide.htm" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
for press in 1 2 3; do
  xdotool mousemove $((X + 400)) $((Y + 500)) click 1
  sleep 0.5
  xdotool key F5
  for _ in $(seq 1 10); do [ "$(boxes)" -gt 0 ] && break; sleep 0.5; done
  sleep 1
  at_once=$(boxes)
  [ "$press" = 1 ] && shot 10-wide-after-f5
  shown=0
  while [ "$(boxes)" -gt 0 ]; do
    shown=$((shown + 1)); close_box; sleep 2
  done
  echo "F5 number $press: $shown box(es), at most $at_once at once"
done
shot 11-wide-page
