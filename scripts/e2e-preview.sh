#!/usr/bin/env bash
# End-to-end check of the live preview under a real X server (not part of
# the test suite). Starts the editor with the README command on the fixture
# page in tests/e2e/site, then hovers the link, clicks it and presses Back,
# taking a screenshot after each step into the folder given (default
# /tmp/lunet-e2e). Needs xdotool and ImageMagick's import.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/lunet-e2e}
mkdir -p "$out"
rm -f "$out"/*.png

e2e_here=$here
. "$here/scripts/e2e-common.sh"
e2e_display :77

settings=$(mktemp -d)
site="$here/tests/e2e/site"
printf '%s\r\n' '[LastFiles]' "File1=$site/index.htm" 'AutoLoad=1' '' \
  '[Defaults]' 'ShowImages=1' 'AutoUpdateHTML=0' '' \
  '[WindowAttributes]' 'Top=0' 'Left=0' 'Width=800' 'Height=600' 'SplitPosition=30' 'SplitDirection=0' \
  > "$settings/LUNET.INI"

# The main window's caption becomes the page's title once the preview shows it.
e2e_editor "$settings" "$out/editor.log" 'Lunet preview check'
shot() { import -window root "$out/$1.png"; echo "$1: caption \"$(xdotool getwindowname "$window")\""; }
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
