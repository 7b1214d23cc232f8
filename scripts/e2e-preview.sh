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

if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:77
  Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  sleep 1
fi

settings=$(mktemp -d)
site="$here/tests/e2e/site"
printf '%s\r\n' '[LastFiles]' "File1=$site/index.htm" 'AutoLoad=1' '' \
  '[Defaults]' 'ShowImages=1' 'AutoUpdateHTML=0' '' \
  '[WindowAttributes]' 'Top=0' 'Left=0' 'Width=800' 'Height=600' 'SplitPosition=30' 'SplitDirection=0' \
  > "$settings/LUNET.INI"

LUNET_WINDIR=$settings "$here/scripts/run-editor.sh" > "$out/editor.log" 2>&1 &
editor=$!
trap 'kill $editor 2>/dev/null || true; kill ${xvfb:-0} 2>/dev/null || true' EXIT

# The main window's caption becomes the page's title once the preview shows it.
window=""
for _ in $(seq 1 600); do
  window=$(xdotool search --name '^Lunet preview check$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "the editor did not show the page" >&2; exit 1; }
sleep 1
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
