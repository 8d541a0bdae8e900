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
