#!/usr/bin/env bash
# End-to-end check of a wizard's placement under a real X server with a
# window manager that draws frames (not part of the test suite). Starts the
# editor, opens "Page Wise Guy..." (or "Form Wise Guy..." when the first
# argument is "form"), presses Start and OK on the template, then prints the
# frames of the guide and of the window it drives and checks that the
# driven window's frame starts 15 pixels right of the guide's, at its top,
# or, where it would not fit there, lies just inside the screen's right edge;
# that the guide stands in front of it; and that a click on the guide's Next
# reaches the guide. Screenshots go into the folder given second (default
# /tmp/lunet-wizard). LUNET_DISPLAY (default :78) and LUNET_SCREEN (default
# 1024x768) choose the X display and its size.
# Needs Xvfb, openbox, xdotool, xprop, xwininfo, xdpyinfo and ImageMagick's import.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
wizard=${1:-page}
out=${2:-/tmp/lunet-wizard}
if [ "$wizard" = form ]; then item=w; driven='^Form Functions$'; else item=g; driven='^Web Effects$'; fi
mkdir -p "$out"
rm -f "$out"/*.png

export DISPLAY=${LUNET_DISPLAY:-:78}
size=${LUNET_SCREEN:-1024x768}
Xvfb "$DISPLAY" -screen 0 "${size}x24" >/dev/null 2>&1 &
xvfb=$!
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

settings=$(mktemp -d)
printf '%s\r\n' '[LastFiles]' 'AutoLoad=0' '' '[WindowAttributes]' 'Top=300' 'Left=300' 'Width=700' 'Height=450' \
  > "$settings/LUNET.INI"
QT_QPA_PLATFORM=xcb LUNET_WINDIR=$settings "$here/build/bin/lunet" > "$out/editor.log" 2>&1 &
editor=$!
trap 'kill $editor $wm $xvfb 2>/dev/null || true' EXIT

find_window() { # caption
  for _ in $(seq 1 60); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.5
  done
  echo "no window named $1" >&2
  exit 1
}

# The frame: the client's place less the frame extents the manager reports.
frame() { # window
  local info x y w h l r t b
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

sleep 3 # the splash goes first
main=$(find_window 'Lunet')
xdotool windowactivate --sync "$main"
sleep 1
xdotool key --window "$main" alt+f
sleep 0.5
xdotool key "$item"
guide=$(find_window '^The Wize Guy')
sleep 1
import -window root "$out/greeting.png"
xdotool windowactivate --sync "$guide"
xdotool key Return # Start
template=$(find_window '^Initial Values$')
sleep 0.5
import -window root "$out/template.png"
xdotool windowactivate --sync "$template"
xdotool key Return # OK
dialog=$(find_window "$driven")
sleep 1
import -window root "$out/driving.png"

read -r gx gy gw gh < <(frame "$guide")
read -r dx dy dw dh < <(frame "$dialog")
echo "guide frame: $gx,$gy ${gw}x$gh"
echo "dialog frame: $dx,$dy ${dw}x$dh"
[ "$gx" -eq 10 ] && [ "$gy" -eq 50 ] || { echo "the guide's frame is not at 10, 50" >&2; exit 1; }
# Beside the guide when the driven window fits there; else just inside the
# screen's right (and bottom) edge.
want=$((gx + gw + 15)); wanty=$gy
read -r sw sh < <(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')
if [ $((want + dw)) -gt "$sw" ]; then
  want=$((sw - dw))
  echo "the driven window does not fit beside the guide: it stands at the screen's right edge"
fi
[ $((wanty + dh)) -gt "$sh" ] && wanty=$((sh - dh))
[ "$dx" -eq "$want" ] && [ "$dy" -eq "$wanty" ] || { echo "the driven window is not where it belongs" >&2; exit 1; }
[ "$dx" -ge 0 ] || { echo "the driven window is wider than the screen" >&2; exit 1; }

# Next, clicked where the guide shows it (its design place 87, 340, 75 x 27,
# scaled with the guide), turns the driven window to its second page.
cw=$(xwininfo -id "$guide" | sed -n 's/^ *Width: *//p')
nx=$(((87 + 37) * cw / 248)); ny=$(((340 + 13) * cw / 248))
# A click into the driven window first: the window manager raises it, and
# the guide stays in front of it.
info=$(xwininfo -id "$dialog")
dcw=$(sed -n 's/^ *Width: *//p' <<<"$info"); dch=$(sed -n 's/^ *Height: *//p' <<<"$info")
xdotool mousemove --window "$dialog" $((dcw * 85 / 100)) $((dch * 93 / 100)) click 1
sleep 0.5
xdotool click 1
sleep 0.5
# The guide in front of the window it drives (the stacking list runs bottom to top).
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
position() { local i=0; for w in $stacking; do [ $((w)) -eq "$1" ] && echo $i; i=$((i + 1)); done; }
[ "$(position "$guide")" -gt "$(position "$dialog")" ] || { echo "the guide is behind the driven window" >&2; exit 1; }

xdotool mousemove --window "$guide" "$nx" "$ny" click 1
sleep 1
import -window root "$out/next.png"
caption=$(xdotool getwindowname "$guide")
echo "guide after Next: $caption"
case "$caption" in *" - Tables" | *" - Check Box") ;; *) echo "Next did not reach the guide" >&2; exit 1 ;; esac
echo "placement as designed"
