#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and UBSan on) in a
# build folder of their own, then runs each for a while.
#
#   tools/fuzz.sh [SECONDS [TARGET...]]
#
# SECONDS per target (default 60); TARGET names like config_fuzz (default: every
# fuzz/*_fuzz.cpp). Environment:
#   ORRIN_FUZZ_BUILD_DIR  build folder (default: build-fuzz)
#   ORRIN_FUZZ_TOTAL      bound on the whole run in seconds, the build included: a target
#                         runs at most an even share of what is left when it starts
#   ORRIN_FUZZ_ARGS       more libFuzzer arguments, e.g. "-jobs=4 -workers=4"
#   ORRIN_FUZZ_CXX        the clang++ to build with (default: clang++)
#   and ORRIN_JOBS, ORRIN_CCACHE, ORRIN_SKIP_DEPS as in tools/common.sh.
# Inputs that reach new code gather in BUILD/corpus/NAME (the seeds in fuzz/corpus/NAME
# stay untouched); each target's output goes to BUILD/logs/NAME.log; a crash, a leak
# or an input slower than 25 s is saved as BUILD/crashes/NAME-*. Exit status 1 when
# any target found one (after every target has run) or when the bound left time for
# none, 2 on bad arguments.
set -euo pipefail
export ORRIN_BUILD_DIR="${ORRIN_FUZZ_BUILD_DIR:-build-fuzz}"
export ORRIN_BUILD_TYPE="${ORRIN_BUILD_TYPE:-RelWithDebInfo}"
# shellcheck source=tools/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: tools/fuzz.sh [SECONDS [TARGET...]]" >&2
  exit 2
fi
shift $(($# > 0 ? 1 : 0))
targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in "$ORRIN_ROOT"/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi
for name in "${targets[@]}"; do
  if [[ ! -f "$ORRIN_ROOT/fuzz/$name.cpp" ]]; then
    echo "fuzz: no target $name (fuzz/$name.cpp)" >&2
    exit 2
  fi
done

orrin_deps
orrin_configure -DCMAKE_CXX_COMPILER="${ORRIN_FUZZ_CXX:-clang++}" -DORRIN_FUZZ=ON -DORRIN_TESTS=OFF -DORRIN_BENCH=OFF
orrin_compile "${targets[@]}"

extra=()
read -r -a extra <<<"${ORRIN_FUZZ_ARGS:-}"
# Leaks count as findings; UBSan stops at its first report.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
mkdir -p "$ORRIN_BUILD/crashes" "$ORRIN_BUILD/logs"
found=()
ran=0
left=${#targets[@]}
for name in "${targets[@]}"; do
  run=$seconds
  if [[ -n "${ORRIN_FUZZ_TOTAL:-}" ]]; then
    share=$(((ORRIN_FUZZ_TOTAL - SECONDS) / left))  # SECONDS counts from the script's start
    ((share < run)) && run=$share
  fi
  left=$((left - 1))
  if ((run < 1)); then
    echo "fuzz: $name not run: the overall bound of ${ORRIN_FUZZ_TOTAL} s is used up"
    continue
  fi
  seeds="$ORRIN_ROOT/fuzz/corpus/${name%_fuzz}"
  corpus="$ORRIN_BUILD/corpus/${name%_fuzz}"
  log="$ORRIN_BUILD/logs/$name.log"
  mkdir -p "$corpus"
  ran=$((ran + 1))
  echo "fuzz: $name for $run s (seeds fuzz/corpus/${name%_fuzz}, corpus $corpus)"
  status=0
  touch "$ORRIN_BUILD/logs/$name.start"
  "$ORRIN_BUILD/bin/$name" -max_total_time="$run" -timeout=25 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$ORRIN_BUILD/crashes/$name-" "${extra[@]}" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  # The final statistics, or in fork mode the last progress line ("#1234: cov: ...").
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  [[ -n "$runs" ]] || runs=$(sed -n 's/^#\([0-9]*\):* .*/\1/p' "$log" | tail -n 1)
  # With -ignore_crashes (fork mode) a target goes on past a fault: its saved inputs tell.
  saved=$(find "$ORRIN_BUILD/crashes" -name "$name-*" -newer "$ORRIN_BUILD/logs/$name.start" | wc -l)
  if ((status == 0 && saved == 0)); then
    echo "fuzz: $name passed: ${runs:-?} inputs, corpus of $(find "$corpus" -type f | wc -l) files"
  else
    found+=("$name")
    echo "fuzz: $name FOUND A FAULT (status $status, $saved inputs saved) after ${runs:-?} inputs; the end of $log:"
    # From the first report line on: the error, its stack, the saved input.
    awk '/^==[0-9]+==ERROR|terminate called|runtime error:|^ALARM|out-of-memory/ { on = 1 }
         on && !/^#[0-9]/ && n < 45 { print; n++ }' "$log"
    grep -h 'Test unit written to' "$log" || true
  fi
done

if ((ran == 0)); then
  echo "fuzz: no target ran: the bound of ${ORRIN_FUZZ_TOTAL:-} s was used up by the build" >&2
  exit 1
fi
if ((${#found[@]} > 0)); then
  echo "fuzz: faults found by ${found[*]} (inputs in $ORRIN_BUILD/crashes)" >&2
  exit 1
fi
echo "fuzz: $ran of ${#targets[@]} targets ran, no faults found"
