#!/usr/bin/env bash
# End-to-end check of printing on a machine without a printer, under a real
# X server with a window manager (not part of the test suite). Loads a page,
# prints "Graphic View" into the PDF file that the print dialog offers, prints
# it again and answers No to the question on replacing that file (the file
# stays), then prints "Both Views" with Yes for the rendered page and a second
# file for the text, and checks with pdftotext what each file holds.
# Usage: scripts/e2e-print.sh [folder]; the files and screenshots go there
# (default /tmp/lunet-print). The display is $LUNET_DISPLAY (default :79).
# Needs Xvfb, openbox, xdotool, ImageMagick's import and pdftotext.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/lunet-print}
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.pdf

e2e_here=$here
. "$here/scripts/e2e-common.sh"
unset DISPLAY
e2e_display "${LUNET_DISPLAY:-:79}"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

site=$(mktemp -d)
printf '%s\r\n' '<HTML><HEAD><TITLE>Printed page</TITLE></HEAD><BODY>' \
  '<H1>Rendered heading</H1>' '<P>Quick brown foxes jump over the lazy dog.</P>' \
  '</BODY></HTML>' > "$site/page.htm"
printf '%s\r\n' '[LastFiles]' 'AutoLoad=1' "File1=$site/page.htm" '' '[WindowAttributes]' \
  'Top=50' 'Left=50' 'Width=800' 'Height=600' > "$site/LUNET.INI"
QT_QPA_PLATFORM=xcb LUNET_WINDIR=$site "$here/build/bin/lunet" > "$out/editor.log" 2>&1 &
editor=$!
trap 'kill $editor $wm $e2e_xvfb 2>/dev/null || true' EXIT

find_window() { # caption, a window to pass over
  for _ in $(seq 1 60); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -v "^${2:-none}\$" | tail -n 1 || true)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.5
  done
  echo "no window named $1" >&2
  exit 1
}

# Opens the Print dialog from the File menu and presses Print on item
# (its offset in the dialog); sets form to the dialog.
print_view() { # x y
  xdotool windowactivate --sync "$main"
  xdotool key alt+f
  sleep 0.5
  xdotool key p
  form=$(find_window '^Print$')
  xdotool mousemove --window "$form" "$1" "$2" click 1
  sleep 0.3
  xdotool key Return
  sleep 1
}

# Types a file name into the print dialog's "Output file" and presses Print.
print_to() { # file, screenshot
  find_window '^Print$' "$form" > /dev/null
  xdotool key alt+f
  sleep 0.3
  xdotool key ctrl+a
  xdotool type "$1"
  import -window root "$out/$2"
  xdotool key Return
  sleep 2
}

# The question on replacing a file: answered with alt+y or alt+n.
answer() { # key, screenshot
  find_window '^Confirm$' > /dev/null
  import -window root "$out/$2"
  xdotool key "$1"
  sleep 2
}

holds() { # file, words
  pdftotext "$1" - | grep -q "$2" || { echo "$1 does not hold \"$2\"" >&2; exit 1; }
}

sleep 3 # the splash goes first
main=$(find_window '^Printed page$')
graphic="$out/graphic.pdf"
text="$out/text.pdf"

print_view 24 44 # Graphic View
print_to "$graphic" dialog.png
holds "$graphic" 'Quick brown foxes'
echo "Graphic View printed into $graphic:"
pdftotext "$graphic" -

before=$(md5sum < "$graphic")
print_view 24 44
answer alt+n question.png
[ "$(md5sum < "$graphic")" = "$before" ] || { echo "No replaced $graphic" >&2; exit 1; }
echo "No kept $graphic"

print_view 24 94 # Both Views
answer alt+y both-question.png
print_to "$text" both-text.png
holds "$graphic" 'Rendered heading'
holds "$text" '<H1>Rendered heading</H1>'
pdftoppm -png -r 40 -singlefile "$graphic" "$out/graphic-page"
echo "Both Views printed the rendered page into $graphic and the text into $text:"
pdftotext "$text" -
echo "printing without a printer as designed"
