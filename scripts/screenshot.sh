#!/usr/bin/env bash
# Takes the README's screenshot of the frame window: the program on a virtual display.
#   scripts/screenshot.sh [OUT.png]   (default docs/frame.png; builds first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs/frame.png}
"$here/scripts/setup.sh" "$here/build"
mkdir -p "$(dirname "$out")"
"$here/scripts/xsession.sh" bash -c '
  "$1" & prog=$!
  id=
  for _ in $(seq 100); do
    id=$(xdotool search --name "^Что наша жизнь  - игра!$" 2>/dev/null | head -n1 || true)
    [[ -n $id ]] && break
    sleep 0.1
  done
  sleep 1
  import -frame -window "$id" "$2"
  kill $prog' _ "$here/build/igry/igry" "$out"
echo "Wrote $out"
