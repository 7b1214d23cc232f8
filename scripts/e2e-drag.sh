#!/usr/bin/env bash
# End-to-end check of the drag from the external source pane under a real X
# server (not part of the test suite). Starts the editor on a copy of a small
# page, opens an external document through the file dialog, shows it in the
# preview's place, selects a word in it by a left drag, right-presses, moves
# over the editor and left-clicks there, then clicks once more and saves.
# The text goes in at the editor's caret (its start), not under the mouse.
# Screenshots of each step go into the folder given (default
# /tmp/lunet-e2e-drag); the saved page is checked for the dropped word.
# Needs xdotool and ImageMagick's import.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/lunet-e2e-drag}
mkdir -p "$out"
rm -f "$out"/*.png

e2e_here=$here
. "$here/scripts/e2e-common.sh"
e2e_display :79

work=$(mktemp -d)
printf '%s\r\n' '<HTML><HEAD><TITLE>Lunet drag check</TITLE></HEAD>' '<BODY>' 'first line' '</BODY></HTML>' \
  > "$work/page.htm"
printf '%s\n' 'DRAGGEDWORD and more text' '<a href="x.htm">x</a>' > "$work/external.htm"
printf '%s\r\n' '[LastFiles]' "File1=$work/page.htm" 'AutoLoad=1' '' \
  '[Defaults]' 'AutoUpdateHTML=0' '' \
  '[WindowAttributes]' 'Top=0' 'Left=0' 'Width=800' 'Height=600' 'SplitPosition=50' 'SplitDirection=0' \
  > "$work/LUNET.INI"

e2e_editor "$work" "$out/editor.log" 'Lunet drag check'
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window at $X,$Y"
at() { echo $((X + $1)) $((Y + $2)); }
shot() { import -window root "$out/$1.png"; echo "$1"; }

# "Read links from another HTML document", then the file name in the dialog.
xdotool mousemove $(at ${OPEN_X:-400} ${BAR_Y:-37}) click 1
sleep 1.5
xdotool type --delay 20 "$work/external.htm"
xdotool key Return
sleep 1
# "Switch between External Web and HTML view".
xdotool mousemove $(at ${SWITCH_X:-207} ${BAR_Y:-37}) click 1
sleep 1
shot 1-external-pane

# The external pane fills the lower half; its first row holds DRAGGEDWORD.
pane_y=${PANE_Y:-367}
xdotool mousemove $(at 12 "$pane_y") mousedown 1 mousemove $(at 125 "$pane_y") mouseup 1
sleep 0.3
xdotool mousemove $(at 60 "$pane_y") mousedown 3
sleep 0.3
shot 2-picked-up
# Over the editor's third row ("first line"), after its first word.
xdotool mousemove $(at 60 177) mouseup 3
sleep 0.3
xdotool click 1
sleep 0.5
shot 3-dropped
# The next click moves the caret: no grab is left behind.
xdotool mousemove $(at 30 137) click 1
sleep 0.3
shot 4-clicked
# "Save" (its button: keys need a window manager's focus).
xdotool mousemove $(at ${SAVE_X:-80} ${BAR_Y:-37}) click 1
sleep 1
if grep -q "^DRAGGEDWO" "$work/page.htm"; then
  echo "saved page holds the dropped text:"
  cat "$work/page.htm"
else
  echo "the saved page lacks the dropped text (see the screenshots)" >&2
  exit 1
fi
