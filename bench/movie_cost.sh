#!/usr/bin/env bash
# What the movie window costs, measured on the real program as a user opens it: the frame's menu
# "Выбор игры" → " Резюме", driven with xdotool on a virtual display with openbox. Prints the
# time from the menu item to the movie's first frame, the CPU of all the program's processes
# over the 10 s after the first frame (the program's movie stands still), and their RSS and PSS
# before any movie window, with one and with two, and once both are closed again. (PSS shares
# the libraries' pages with every other process that maps them, so it moves with what else runs.)
#   bench/movie_cost.sh [BUILD_DIR]      (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
program=$build/igry/igry
if [[ -z ${MOVIE_COST_SESSION:-} ]]; then
  MOVIE_COST_SESSION=1 exec "$here/scripts/xsession.sh" "$0" "$build"
fi

# The program's movie has its title band, in this colour, along its top.
readonly band='#2E5C9A' bandX=170 bandY=4
readonly ticksPerSecond=$(getconf CLK_TCK)

"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait 2>/dev/null || true' EXIT

# The program and every process that it started, and theirs.
processes() {
  local p=$1
  echo "$p"
  for child in $(cat /proc/"$p"/task/*/children 2>/dev/null); do processes "$child"; done
}

# "pid ticks" for each process: its CPU time so far, user and system.
cpuTicks() {
  for p in $(processes "$pid"); do
    local stat
    stat=$(cat /proc/"$p"/stat 2>/dev/null) || continue
    read -r -a fields <<<"${stat##*) }"
    echo "$p $((fields[11] + fields[12]))"
  done
}

# "rss pss count": kB in all, and the number of processes.
memory() {
  local rss=0 pss=0 count=0
  for p in $(processes "$pid"); do
    read -r r s < <(awk '/^Rss:/ {r = $2} /^Pss:/ {s = $2} END {print r + 0, s + 0}' /proc/"$p"/smaps_rollup 2>/dev/null) || continue
    rss=$((rss + r)) pss=$((pss + s)) count=$((count + 1))
  done
  echo "$rss $pss $count"
}

clients() { xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' | sort; }
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", b - a}'; }

pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1
}

frame=$(xdotool search --sync --onlyvisible --name '^Что наша жизнь  - игра!$' | head -1)
sleep 1
read -r rssBefore pssBefore countBefore < <(memory)

# Opens a movie window from the frame's menu; prints its window id and the seconds from the
# menu item to the movie's first frame.
openMovie() {
  local before window start x y
  before=$(clients)
  xdotool windowactivate --sync "$frame" mousemove --window "$frame" 30 10 click 1
  sleep 0.5
  xdotool key Down Down Down Down
  start=$(now)
  xdotool key Return
  for _ in $(seq 600); do
    window=$(comm -13 <(echo "$before") <(clients) | head -1)
    [[ -n $window ]] && break
    sleep 0.01
  done
  [[ -n $window ]] || { echo "no movie window opened" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window" | grep '^[XY]=')"
  for _ in $(seq 3000); do
    if [[ $(pixel $((X + bandX)) $((Y + bandY))) == "$band" ]]; then
      echo "$window $(seconds "$start" "$(now)")"
      return
    fi
  done
  echo "the movie showed no frame" >&2
  exit 1
}

mb() { echo $(($1 / 1024)); }

read -r first firstTime < <(openMovie)
cpuTicks >/tmp/movie_cost.$$.start
sleep 10
cpuTicks >/tmp/movie_cost.$$.end
read -r cpuProgram cpuHelpers < <(join <(sort /tmp/movie_cost.$$.start) <(sort /tmp/movie_cost.$$.end) |
  awk -v main="$pid" -v hz="$ticksPerSecond" '{ d = ($3 - $2) * 100 / hz / 10; if ($1 == main) p += d; else h += d }
                                              END { printf "%.1f %.1f\n", p, h }')
rm -f /tmp/movie_cost.$$.start /tmp/movie_cost.$$.end
read -r rss1 pss1 count1 < <(memory)

read -r second secondTime < <(openMovie)
sleep 5
read -r rss2 pss2 count2 < <(memory)

for window in "$second" "$first"; do
  xdotool windowactivate --sync "$window" key alt+F4
  sleep 0.5
done
sleep 5
read -r rss0 pss0 count0 < <(memory)

printf 'movie_cost: %s\n' "$program"
printf '  first frame after the menu item:   %s s (first window), %s s (second window)\n' "$firstTime" "$secondTime"
printf '  CPU over the 10 s after it:        %.1f %% of one core (program %s %%, its helpers %s %%)\n' \
  "$(awk -v a="$cpuProgram" -v b="$cpuHelpers" 'BEGIN {print a + b}')" "$cpuProgram" "$cpuHelpers"
printf '  no movie window yet:               RSS %s MB, PSS %s MB (%s processes)\n' "$(mb "$rssBefore")" "$(mb "$pssBefore")" "$countBefore"
printf '  one movie window:                  RSS %s MB, PSS %s MB (%s processes)\n' "$(mb "$rss1")" "$(mb "$pss1")" "$count1"
printf '  two movie windows:                 RSS %s MB, PSS %s MB (%s processes): RSS +%s MB\n' \
  "$(mb "$rss2")" "$(mb "$pss2")" "$count2" "$(mb $((rss2 - rss1)))"
printf '  both closed again:                 RSS %s MB, PSS %s MB (%s processes)\n' "$(mb "$rss0")" "$(mb "$pss0")" "$count0"
