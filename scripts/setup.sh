#!/usr/bin/env bash
# Installs what is missing, then configures and builds.
#   scripts/setup.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}; shift || true

sudo=; [[ $(id -u) -eq 0 ]] || sudo=sudo
missing=()
while read -r pkg; do
  [[ -z $pkg || $pkg == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < "$here/scripts/packages.txt"
# npm comes with the machine's own Node.js where there is one; Debian's otherwise.
command -v npm >/dev/null || missing+=(nodejs npm)
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The tests run the program under a Russian system locale as well.
if ! locale -a | grep -x 'ru_RU.utf8' >/dev/null; then
  $sudo sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi

# The movie player's files come from the npm registry, pinned by the lock file.
if [[ -f $here/presentation/player/package-lock.json ]]; then
  lock=$here/presentation/player/package-lock.json
  stamp=$here/presentation/player/node_modules/.lock-stamp
  if [[ ! -f $stamp ]] || ! cmp -s "$lock" "$stamp"; then
    (cd "$here/presentation/player" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$lock" "$stamp"
  fi
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
