# What the end-to-end scripts share; source it. Needs xdotool.

# Starts Xvfb on display $1 unless a display is set.
e2e_display() {
  if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=$1
    Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
    e2e_xvfb=$!
    trap 'kill $e2e_xvfb 2>/dev/null || true' EXIT
    sleep 1
  fi
}

# Starts the editor with the settings folder $1, its output into $2, and
# waits until its caption is $3 (the page's title once the preview shows it);
# sets window to its window and e2e_editor to its process.
e2e_editor() {
  LUNET_WINDIR=$1 "$e2e_here/scripts/run-editor.sh" > "$2" 2>&1 &
  e2e_editor=$!
  trap 'kill $e2e_editor 2>/dev/null || true; kill ${e2e_xvfb:-0} 2>/dev/null || true' EXIT
  window=""
  for _ in $(seq 1 600); do
    window=$(xdotool search --name "^$3\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || { echo "the editor did not show the page" >&2; exit 1; }
  sleep 1
}
