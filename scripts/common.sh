# Shared set-up of scripts/play and scripts/test: packages, configure, build.
# Sourced, not run.

RQ5_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

RQ5_PACKAGES=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libfreetype-dev fonts-arphic-uming zlib1g-dev libpng-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  xvfb xauth
  alsa-utils
)

rq5_install_packages() {
  local missing=()
  for pkg in "${RQ5_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# rq5_build BUILD_DIR [cmake options...]; RQ5_BUILD_TARGET, when set, names
# the one target built instead of all. A compiler warning fails the build
# only with RQ5_WERROR=ON (CI): scripts/play and scripts/test configure a
# build folder alike, so neither compiles again what the other built.
rq5_build() {
  local dir="$1"; shift
  cmake -S "$RQ5_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRQ5_WERROR="${RQ5_WERROR:-OFF}" "$@"
  cmake --build "$dir" --parallel "$(nproc)" ${RQ5_BUILD_TARGET:+--target "$RQ5_BUILD_TARGET"}
}

# Writes the sample data set beside the program, where the game looks for it.
rq5_make_sample_data() {
  local dir="$1"
  if [ -x "$dir/bin/rq5-sampledata" ]; then
    "$dir/bin/rq5-sampledata" "$dir/bin"
  fi
}

# The player's folder beside the built program, where scripts/play plays,
# comes through the tests untouched: its entries are listed and its save
# slots, sample set and settings summed before the tests, and compared after
# them, however the run ends. With RQ5_GUARD_STAND_INS=1 (CI, where nobody
# plays) each empty slot holds a stand-in save for the run, so that a test
# that deletes or writes a save is caught even with no save of the player's;
# they and a GameProgress folder made for them go again afterwards.
#   rq5_guard_player_folder place BUILD_DIR   before the tests
#   rq5_guard_player_folder check BUILD_DIR   after them: fails on any change
rq5_guard_player_folder() {
  local build step="$1"
  build="$(cd "$2" && pwd)"
  local bin="$build/bin" state="$build/player_folder_guard"
  local n slot
  case "$step" in
    place)
      rm -rf "$state" && mkdir -p "$state" || return 1
      if [ "${RQ5_GUARD_STAND_INS:-0}" = 1 ]; then
        [ -d "$bin/GameProgress" ] || { mkdir -p "$bin/GameProgress" && touch "$state/made_folder"; } || return 1
        for n in 0 1 2 3 4; do
          slot="$bin/GameProgress/Progress$n.sav"
          # A stand-in left by a run that was killed outright is taken back as ours.
          if [ ! -e "$slot" ] || rq5_player_guard_save "$n" | cmp -s - "$slot"; then
            rq5_player_guard_save "$n" > "$slot" && echo "$n" >> "$state/guards" || return 1
          fi
        done
      fi
      (cd "$bin" && find . -mindepth 1 | LC_ALL=C sort > "$state/entries") || return 1
      (cd "$bin" && find . -type f \( -path ./GameProgress/\* -o -path ./Data/\* -o -name RQ5.ini \) -print0 |
        LC_ALL=C sort -z | xargs -0 -r sha256sum > "$state/sums") || return 1
      ;;
    check)
      local failed=0 changed="" listed=""
      if [ -s "$state/sums" ]; then
        changed="$(cd "$bin" && sha256sum --check --quiet "$state/sums" 2>&1)" || failed=1
      fi
      listed="$(cd "$bin" && find . -mindepth 1 | LC_ALL=C sort | diff "$state/entries" - 2>&1)" || failed=1
      # The stand-ins go first: the messages below may meet a closed terminal.
      for n in $(cat "$state/guards" 2>/dev/null); do
        slot="$bin/GameProgress/Progress$n.sav"
        if rq5_player_guard_save "$n" | cmp -s - "$slot"; then
          rm -f "$slot"
        fi
      done
      [ -e "$state/made_folder" ] && rmdir "$bin/GameProgress" 2>/dev/null
      rm -rf "$state"
      if [ -n "$changed" ]; then
        printf '%s\n' "$changed" "The tests changed the player's folder $bin: the files above differ or are gone." >&2
      fi
      if [ -n "$listed" ]; then
        printf '%s\n' "$listed" "The tests added (>) or removed (<) the entries above in the player's folder $bin." >&2
      fi
      if [ "$failed" -eq 0 ]; then
        echo "The player's save slots and sample set in $bin came through the tests unchanged."
      fi
      return "$failed"
      ;;
  esac
}

# What the guard puts in an empty slot for the tests' run.
rq5_player_guard_save() {
  printf 'RQ5 save slot %s: a stand-in save, kept by scripts/test while the tests run.\n' "$1"
}

# rq5_run_guarded BUILD_DIR COMMAND...: runs COMMAND (the tests) between the
# guard's place and check, in this shell's process group: whatever stops
# that group (Ctrl-C, Ctrl-\, a closed terminal, Ctrl-Z, a job runner's
# SIGKILL) stops the tests with it, and they write to the terminal whenever
# the script may. SIGINT, SIGTERM, SIGHUP or SIGQUIT sent to this shell alone
# is passed on to the command and everything it started, while the command
# runs; those still running ten seconds later are killed. Once they have
# ended the check runs; the status is the command's, 1 when the check fails,
# and a run stopped by a signal ends this shell by the same signal. A SIGKILL
# leaves the check undone: the next run's place step copes with what is left.
rq5_run_guarded() {
  local -
  set +e
  local build="$1"; shift
  local pid="" run="" status=1 signal="" signalled=() sig
  for sig in INT TERM HUP QUIT; do
    trap "rq5_forward_signal $sig" "$sig"
  done
  if rq5_guard_player_folder place "$build" && [ -z "$signal" ]; then
    # Started in the background, bash would have it ignore Ctrl-C and Ctrl-\
    # and read nothing: it gets the signals and input this shell got.
    ( trap - INT QUIT; exec "$@" ) <&0 &
    pid=$!
    # The command as an "id:start time" word: once it has ended, its id may
    # be given to any process, which no signal here may reach.
    run="$(rq5_process_word "$pid")"
    [ -n "$signal" ] && rq5_forward_signal "$signal"
    while :; do
      wait "$pid"
      status=$?
      # A trap ends the wait early: wait again while the command is there.
      [ -n "$run" ] && [ "$(rq5_process_word "$pid")" = "$run" ] || break
    done
    run=""
    [ -n "$signal" ] && rq5_stop_processes "${signalled[@]}"
  fi
  rq5_guard_player_folder check "$build" || status=1
  trap - INT TERM HUP QUIT
  # Bash itself never ends by SIGQUIT: a plain shell in its place sends the
  # signal to itself (and ends with the status, should the signal not end it).
  [ -n "$signal" ] && exec sh -c 'kill -"$1" $$; exit "$2"' sh "$signal" "$status"
  return "$status"
}

# rq5_run_guarded's trap: notes the signal and passes it to the command and
# all it has started, while there is a command.
rq5_forward_signal() {
  signal="$1"
  [ -n "$run" ] || return 0
  local tree
  read -r -a tree <<< "$(rq5_process_tree "$run")"
  [ "${#tree[@]}" -gt 0 ] || return 0
  signalled+=("${tree[@]}")
  kill -"$1" "${tree[@]%%:*}" 2>/dev/null
  return 0
}

# rq5_process_tree PROCESS...: the running processes among PROCESS and all
# they have started, as "id:start time" words. A PROCESS given as such a word
# counts only while its id still names the process that had that start time.
rq5_process_tree() {
  local -A children=() started=()
  local stat line word process field queue=() i=0
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null < "$stat" || continue
    process="${stat#/proc/}"
    process="${process%/stat}"
    # The fields after the name, which may hold any character: state, parent...
    read -r -a field <<< "${line##*) }"
    [ "${field[0]}" = Z ] && continue
    children[${field[1]}]+=" $process"
    started[$process]="${field[19]}"
  done
  queue=("$@")
  while [ "$i" -lt "${#queue[@]}" ]; do
    word="${queue[i]}"
    i=$((i + 1))
    process="${word%%:*}"
    [ -n "${started[$process]:-}" ] || continue
    case "$word" in
      *:*) [ "${word#*:}" = "${started[$process]}" ] || continue ;;
    esac
    printf '%s ' "$process:${started[$process]}"
    queue+=(${children[$process]:-})
  done
  echo
}

# rq5_process_word PROCESS: the process of that id as an "id:start time"
# word, ended or not, until its status has been read; nothing afterwards.
rq5_process_word() {
  local line field
  read -r line 2>/dev/null < "/proc/$1/stat" || return 0
  read -r -a field <<< "${line##*) }"
  echo "$1:${field[19]}"
}

# rq5_stop_processes WORD...: waits ten seconds by the clock for the
# processes rq5_process_tree listed, and what they started meanwhile, to
# end, then kills those left. A walk of /proc takes a while when many
# processes run: the rounds are not counted.
rq5_stop_processes() {
  local left start now
  rq5_clock start
  while :; do
    read -r -a left <<< "$(rq5_process_tree "$@")"
    [ "${#left[@]}" -eq 0 ] && return 0
    rq5_clock now
    [ $((now - start)) -ge 1000 ] && break
    sleep 0.1
  done
  kill -KILL "${left[@]%%:*}" 2>/dev/null
  return 0
}

# rq5_clock NAME: sets NAME to the time since boot in hundredths of a
# second, a clock no change of the date moves.
rq5_clock() {
  local uptime
  read -r uptime _ < /proc/uptime
  printf -v "$1" '%s' "$((10#${uptime/./}))"
}
