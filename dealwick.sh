#!/usr/bin/env bash
# One entry for people and CI: installs what is missing, builds, then plays, tests or benches.
#   ./dealwick.sh play [game options]   build (release) and open the game
#   ./dealwick.sh test                  build (dev, warnings as errors) and run every test
#   ./dealwick.sh build [preset]        build only (dev, release or asan)
#   ./dealwick.sh bench [filter]        build (release) and run the benchmarks
#   ./dealwick.sh bench peer            the desk workload against bare Bullet (and Godot 3 if installed)
#   ./dealwick.sh bench targets         the headless game's speed targets (bench/targets/run)
#   ./dealwick.sh web                   build the browser build into build/web (WebAssembly,
#                                       WebGL 2; libraries from scripts/web-deps, cached)
#   ./dealwick.sh web serve [port]      serve build/web on 127.0.0.1 (8080) and print the address
#   ./dealwick.sh lint                  clang-tidy, clang-format, layer checks and docs/names.md;
#                                       findings fail it
#   ./dealwick.sh asan [ctest options]  build with AddressSanitizer + UBSan and run every test
#   ./dealwick.sh tsan [ctest options]  the engine's and the game's tests under ThreadSanitizer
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

# The browser build: its own CMake tree (build/web-cmake) writes the site into build/web. The
# libraries come from scripts/web-deps (its prefix in $web_prefix once web_libraries has run).
web_libraries() {
  export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
  web_prefix="$("$here/scripts/web-deps" | tail -n 1)"
}
web_compile() {
  emcmake cmake -S "$here" -B "$here/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DDW_BUILD_TESTS=OFF -DDW_BUILD_BENCH=OFF -DDW_WEB_DEPS="$web_prefix" \
    -DDW_WEB_SITE="$here/build/web" >/dev/null
  cmake --build "$here/build/web-cmake" -j "$jobs" --target dealwick
}
build_web() {
  "$here/scripts/install-deps"
  web_libraries
  web_compile
}

# The browser tests (tests/web) against a fresh browser build. A machine that cannot have the
# toolchain or the libraries skips them and says why; the game's own code failing to build for
# the browser, or its tests failing, fails the run.
web_tests() {
  local log
  log="$(mktemp)"
  # The libraries' own build output goes to the log; their progress lines show.
  if ! command -v emcmake >/dev/null ||
    ! web_libraries 2> >(tee "$log" | grep --line-buffered '^web-deps:' >&2); then
    echo "web tests skipped: the browser build's toolchain or libraries cannot be had here:"
    tail -n 5 "$log" | sed 's/^/  /'
    rm -f "$log"
    return 0
  fi
  if ! web_compile >"$log" 2>&1; then
    grep -E "error|FAILED" "$log" | head -n 20
    echo "web tests: the game does not build for the browser (./dealwick.sh web shows all)" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
  DW_WEB_SITE="$here/build/web" DW_NATIVE_EXE="$here/build/dev/app/dealwick" \
    node --test --test-reporter=spec "$here/tests/web/"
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
    # DW_SKIP_WEB=1 leaves the browser out (a quick native-only run).
    if [ "${DW_SKIP_WEB:-}" != 1 ]; then web_tests; fi
    ;;
  build)
    build "${1:-dev}"
    ;;
  bench)
    build release
    if [ "${1:-}" = peer ]; then
      exec "$here/scripts/bench-peer" "$here/build/release"
    fi
    if [ "${1:-}" = targets ]; then
      exec "$here/bench/targets/run" "$here/build/release/app/dealwick"
    fi
    if [ -x "$here/build/release/bench/dw_bench" ]; then
      "$here/build/release/bench/dw_bench" ${1:+--benchmark_filter="$1"}
    else
      echo "dealwick.sh: no benchmarks built" >&2
    fi
    ;;
  web)
    if [ "${1:-}" = serve ]; then
      [ -f "$here/build/web/dealwick.wasm" ] || build_web
      exec node "$here/scripts/web-serve.mjs" "$here/build/web" "${2:-8080}"
    fi
    build_web
    ;;
  lint)
    "$here/scripts/install-deps"
    cmake --preset dev >/dev/null  # writes the compile commands clang-tidy reads
    failed=()
    echo "lint: clang-format"
    # Names the files only; `clang-format-14 -i FILE` or scripts/lint-fix formats them.
    unformatted="$(git ls-files -z --cached --others --exclude-standard -- '*.h' '*.cpp' |
      xargs -0 -P "$jobs" -n 1 sh -c 'clang-format-14 --dry-run --Werror "$1" 2>/dev/null ||
        echo "$1"' sh | sort)"
    if [ -n "$unformatted" ]; then
      echo "$unformatted" | sed 's/^/lint: not clang-formatted: /'
      echo "lint: $(echo "$unformatted" | wc -l) file(s) not clang-formatted"
      failed+=(clang-format)
    fi
    echo "lint: clang-tidy"
    # One clang-tidy per source file of the product, all cores busy; headers are checked through
    # their users. Tests and benchmarks are left to the compiler and the sanitizer run: tidying
    # them doubled the lint for few findings.
    tidy_log="$(mktemp)"
    sed -n 's|^ *"file": "\(.*\)",\{0,1\}$|\1|p' "$here/build/dev/compile_commands.json" |
      grep -vE "^$here/(build|tests|bench|fuzz)/" | sort -u |
      xargs -P "$jobs" -n 1 clang-tidy-14 --quiet -p "$here/build/dev" >"$tidy_log" 2>&1 ||
      failed+=(clang-tidy)
    grep -v '^[0-9]* warnings\{0,1\} generated\.$' "$tidy_log" || true
    # A header's finding repeats in every file that includes it: count each place once.
    grep -oE '^[^ ]+:[0-9]+:[0-9]+: (warning|error): .*\[[A-Za-z0-9.-]+' "$tidy_log" |
      sed -E 's/: (warning|error): .*\[/ /' | sort -u | awk '{print $2}' | sort | uniq -c |
      sort -rn | awk '{printf "lint: %5d %s\n", $1, $2}' || true
    rm -f "$tidy_log"
    if [ -x "$here/scripts/check-layers" ]; then
      echo "lint: check-layers"
      "$here/scripts/check-layers" || failed+=(check-layers)
    fi
    echo "lint: check-names"
    "$here/scripts/check-names" || failed+=(check-names)
    if [ ${#failed[@]} -gt 0 ]; then
      echo "lint: findings from ${failed[*]}" >&2
      exit 1
    fi
    echo "lint: clean"
    ;;
  asan)
    # Set before the build too: test discovery runs the instrumented test programs.
    asan_options=(halt_on_error=1 detect_leaks=1 strict_string_checks=1
                  check_initialization_order=1 detect_stack_use_after_return=1)
    export ASAN_OPTIONS="$(IFS=:; echo "${asan_options[*]}")"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
    build asan
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER_TEST:-offscreen}" SDL_AUDIODRIVER=dummy
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
    ctest --test-dir "$here/build/asan" --output-on-failure -j "$jobs" "$@"
    ;;
  tsan)
    # The engine's threads (the web request's worker, the sound device's callback) under
    # ThreadSanitizer, with the game's tests for the real libcurl transport against a local
    # server; any report fails its test. Not part of .ci/run yet: run it by hand.
    export TSAN_OPTIONS="second_deadlock_stack=1:suppressions=$here/tests/tsan.supp"
    build tsan
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER_TEST:-offscreen}" SDL_AUDIODRIVER=dummy
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
    ctest --test-dir "$here/build/tsan" -L '^(engine|game)$' --output-on-failure -j "$jobs" "$@"
    ;;
  fuzz)
    build fuzz
    targets=("${1:-}")
    if [ -z "${1:-}" ] || [ "$1" = all ]; then
      targets=(fuzz_tag fuzz_save_record fuzz_remote_config fuzz_rich_text fuzz_app_list)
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
    echo "usage: ./dealwick.sh play|test|build|bench|web|lint|asan|tsan|fuzz (options: top of this file)" >&2
    exit 2
    ;;
esac
