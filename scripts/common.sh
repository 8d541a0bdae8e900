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
# the one target built instead of all.
rq5_build() {
  local dir="$1"; shift
  cmake -S "$RQ5_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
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
# comes through the tests untouched: every save slot (each empty one holds a
# save of the player's own for the run, removed afterwards), the sample set
# and the settings byte for byte, and nothing added or taken away.
#   rq5_guard_player_folder place BUILD_DIR   before the tests
#   rq5_guard_player_folder check BUILD_DIR   after them: fails on any change
rq5_guard_player_folder() {
  local build step="$1"
  build="$(cd "$2" && pwd)"
  local bin="$build/bin" state="$build/player_folder_guard"
  local n slot
  case "$step" in
    place)
      rm -rf "$state" && mkdir -p "$state" "$bin/GameProgress"
      for n in 0 1 2 3 4; do
        slot="$bin/GameProgress/Progress$n.sav"
        # A guard left by a run that was cut short is taken back as ours.
        if [ ! -e "$slot" ] || rq5_player_guard_save "$n" | cmp -s - "$slot"; then
          rq5_player_guard_save "$n" > "$slot"
          echo "$n" >> "$state/guards"
        fi
      done
      (cd "$bin" && find . -mindepth 1 | LC_ALL=C sort > "$state/entries")
      (cd "$bin" && find . -type f \( -path ./GameProgress/\* -o -path ./Data/\* -o -name RQ5.ini \) -print0 |
        LC_ALL=C sort -z | xargs -0 -r sha256sum > "$state/sums")
      ;;
    check)
      local failed=0
      if [ -s "$state/sums" ] && ! (cd "$bin" && sha256sum --check --quiet "$state/sums" >&2); then
        echo "The tests changed the player's folder $bin: the files above differ or are gone." >&2
        failed=1
      fi
      if ! (cd "$bin" && find . -mindepth 1 | LC_ALL=C sort | diff "$state/entries" - >&2); then
        echo "The tests added (>) or removed (<) the entries above in the player's folder $bin." >&2
        failed=1
      fi
      for n in $(cat "$state/guards" 2>/dev/null); do
        slot="$bin/GameProgress/Progress$n.sav"
        if rq5_player_guard_save "$n" | cmp -s - "$slot"; then
          rm -f "$slot"
        fi
      done
      if [ "$failed" -eq 0 ]; then
        echo "The player's save slots and sample set in $bin came through the tests unchanged."
      fi
      return "$failed"
      ;;
  esac
}

# What the guard puts in an empty slot for the tests' run.
rq5_player_guard_save() {
  printf 'RQ5 save slot %s: a save of the player'"'"'s own, kept by scripts/test while the tests run.\n' "$1"
}
