#!/usr/bin/env bash
# Sets everything up and starts the program (under Xvfb when there is no display).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build"
prog=$here/build/igry/igry
if [[ -z ${DISPLAY:-} ]]; then
  echo "No display: starting the program on a virtual one (Xvfb :99)."
  exec "$here/scripts/xsession.sh" "$prog"
fi
exec "$prog"
