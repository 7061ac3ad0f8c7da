# Sourced by ./run, ./test and .ci/run: repository paths, the install step and the build.
#
# Environment:
#   ORRIN_BUILD_DIR   build folder; relative paths are taken from the repository root (default: build)
#   ORRIN_BUILD_TYPE  CMAKE_BUILD_TYPE (default: Release)
#   ORRIN_CMAKE_ARGS  extra configure arguments, split on whitespace; they come last, so they win
#   ORRIN_JOBS        parallel build jobs (default: nproc)
#   ORRIN_CCACHE      0 keeps ccache out; otherwise it is used when it is installed
#   ORRIN_SKIP_DEPS   1 skips the package install step

ORRIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORRIN_BUILD="${ORRIN_BUILD_DIR:-build}"
if [[ "$ORRIN_BUILD" != /* ]]; then
  ORRIN_BUILD="$ORRIN_ROOT/$ORRIN_BUILD"
fi
ORRIN_JOBS="${ORRIN_JOBS:-$(nproc)}"

orrin_deps() {
  "$ORRIN_ROOT/tools/deps.sh"
}

# orrin_configure [CMAKE_ARG...]: the caller's arguments, then ORRIN_CMAKE_ARGS.
orrin_configure() {
  local extra=() launcher=""
  read -r -a extra <<<"${ORRIN_CMAKE_ARGS:-}"
  # ccache keys on the full command line and absolute paths, so a fresh clone never
  # reuses another tree's objects by mistake. An empty launcher clears a stale one.
  if [[ "${ORRIN_CCACHE:-1}" != 0 ]] && command -v ccache >/dev/null; then
    launcher=ccache
  fi
  cmake -S "$ORRIN_ROOT" -B "$ORRIN_BUILD" \
    -DCMAKE_BUILD_TYPE="${ORRIN_BUILD_TYPE:-Release}" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
    "$@" "${extra[@]}"
}

# orrin_compile TARGET...: "all" builds everything.
orrin_compile() {
  cmake --build "$ORRIN_BUILD" -j"$ORRIN_JOBS" --target "$@"
}
