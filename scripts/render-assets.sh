#!/usr/bin/env bash
# Renders every picture and icon of the program from its SVG source under assets/<window>/src/
# into assets/<window>/. The rendered files are committed: the normal build only packs them.
# Run it after changing a source. Needs QtSvg (Debian qt6-svg-dev).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build/render-assets
cmake -S "$here/tools/assets" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$build/runtime}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
cd "$here/assets"
render() { "$build/render_assets" "$@"; }

# The large-icon layout: eleven square images from 256 down to 16 px, largest first. The 256 px
# image is PNG-compressed, the others are 32-bit with alpha. A second, simpler source, when
# given, draws the three smallest sizes.
large_icon() {
  local out=$1 source=$2 small=${3:-$2}
  local images=("256:png:$source")
  for size in 128 96 72 64 48 40 32; do images+=("$size:32:$source"); done
  for size in 24 20 16; do images+=("$size:32:$small"); done
  render ico "$out" "${images[@]}"
}

large_icon app/app.ico app/src/app.svg app/src/app-small.svg
large_icon common/schoolbag.ico common/src/schoolbag.svg common/src/schoolbag-small.svg
large_icon frmGames/frame.ico frmGames/src/frame.svg frmGames/src/frame-small.svg
large_icon frmInf/info.ico frmInf/src/info.svg frmInf/src/info-small.svg
large_icon frmAnam/computer.ico frmAnam/src/computer.svg frmAnam/src/computer-small.svg
large_icon frm2/magnifier.ico frm2/src/magnifier.svg frm2/src/magnifier-small.svg
large_icon frm2/calendar.ico frm2/src/calendar.svg frm2/src/calendar-small.svg

# Small button and window icons of 16 and 256 colours.
render ico frmInf/button.ico 32:4:frmInf/src/button.svg
render ico frmMair1/play.ico 32:8:frmMair1/src/play.svg 16:8:frmMair1/src/play.svg \
  32:4:frmMair1/src/play-16colours.svg 16:4:frmMair1/src/play-16colours.svg
render ico frmMair1/stop.ico 32:4:frmMair1/src/stop.svg
render ico frmGame1/eyes.ico 32:4:frmGame1/src/eyes.svg
render ico Form1/hint.ico 32:4:Form1/src/hint.svg 16:4:Form1/src/hint-16.svg

# Pictures. The quiz's map is drawn over its portraits at build time (assets/CMakeLists.txt).
render jpeg frmGames/background.jpg frmGames/src/background.svg 700x514 progressive
render jpeg frmMair1/arithmetic.jpg frmMair1/src/arithmetic.svg 200x277 baseline
