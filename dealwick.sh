#!/usr/bin/env bash
# One entry for people and CI: installs what is missing, builds, then plays, tests or benches.
#   ./dealwick.sh play [game options]   build (release) and open the game
#   ./dealwick.sh test                  build (dev, warnings as errors) and run every test
#   ./dealwick.sh build [preset]        build only (dev, release or asan)
#   ./dealwick.sh bench [filter]        build (release) and run the benchmarks
#   ./dealwick.sh bench peer            the desk workload against bare Bullet (and Godot 3 if installed)
#   ./dealwick.sh fuzz [target] [secs]  build the fuzz targets (clang) and run each, or one,
#                                       for secs seconds (60) on a copy of its seed corpus
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

jobs="$(nproc 2>/dev/null || echo 2)"

build() {
  local preset="$1"
  "$here/scripts/install-deps"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}

cmd="${1:-play}"
shift || true
case "$cmd" in
  play)
    build release
    exec "$here/build/release/app/dealwick" "$@"
    ;;
  test)
    build dev
    # Window tests draw offscreen: no X server or audio device is needed.
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER_TEST:-offscreen}" SDL_AUDIODRIVER=dummy
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
    ctest --test-dir "$here/build/dev" --output-on-failure -j "$jobs" "$@"
    ;;
  build)
    build "${1:-dev}"
    ;;
  bench)
    build release
    if [ "${1:-}" = peer ]; then
      exec "$here/scripts/bench-peer" "$here/build/release"
    fi
    if [ -x "$here/build/release/bench/dw_bench" ]; then
      "$here/build/release/bench/dw_bench" ${1:+--benchmark_filter="$1"}
    else
      echo "dealwick.sh: no benchmarks built" >&2
    fi
    ;;
  fuzz)
    build fuzz
    targets=("${1:-}")
    if [ -z "${1:-}" ] || [ "$1" = all ]; then
      targets=(fuzz_tag fuzz_save_record fuzz_remote_config fuzz_rich_text)
    fi
    seconds="${2:-60}"
    for t in "${targets[@]}"; do
      t="fuzz_${t#fuzz_}"
      exe="$here/build/fuzz/fuzz/$t"
      [ -x "$exe" ] || { echo "dealwick.sh: no fuzz target $t" >&2; exit 2; }
      # New inputs go to a work folder; the seeds in the repository stay small and reviewed.
      work="$here/build/fuzz/corpus/$t"
      mkdir -p "$work" "$here/build/fuzz/crashes"
      echo "dealwick.sh: fuzzing $t for ${seconds}s"
      "$exe" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$here/build/fuzz/crashes/$t-" "$work" "$here/fuzz/corpus/${t#fuzz_}"
    done
    ;;
  *)
    echo "usage: ./dealwick.sh play|test|build [preset]|bench [filter]|fuzz [target] [seconds]" >&2
    exit 2
    ;;
esac
