#!/usr/bin/env bash
# Sets up and builds (incrementally), then starts the editor.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
exec "$here/build/bin/lunet" "$@"
