#!/usr/bin/env bash
# scripts/build configures a folder only when it must: never configured, configured with a
# failure (CMakeCache.txt but no build files), or given cmake options; a configured folder
# goes straight to the build. cmake is replaced by a stub that notes each call.
# Usage: build_test.sh SCRIPTS_BUILD
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
# Notes "configure" or "build" for each call; a configure writes what cmake writes.
if [ "$1" = --build ]; then
  echo build >>"$CALLS"
else
  echo configure >>"$CALLS"
  while [ $# -gt 0 ] && [ "$1" != -B ]; do shift; done
  [ $# -gt 1 ] || { echo "cmake stub: a configure without -B DIR" >&2; exit 2; }
  touch "$2/CMakeCache.txt" "$2/Makefile"
fi
STUB
chmod +x "$work/bin/cmake"

failures=0
# case_of NAME FILES-IN-THE-FOLDER OPTIONS EXPECTED-CALLS
case_of() {
  local name=$1 files=$2 options=$3 expected=$4
  local dir="$work/$name"
  mkdir "$dir"
  local file
  for file in $files; do touch "$dir/$file"; done
  export CALLS="$work/$name.calls"
  : >"$CALLS"
  # shellcheck disable=SC2086 # the options are a list
  if ! PATH="$work/bin:$PATH" "$script" "$dir" $options >/dev/null 2>&1; then
    echo "FAILED $name: scripts/build ended with an error"
    failures=$((failures + 1))
    return
  fi
  local calls
  calls=$(paste -sd' ' "$CALLS")
  if [ "$calls" != "$expected" ]; then
    echo "FAILED $name: cmake was called for \"$calls\", not \"$expected\""
    failures=$((failures + 1))
  else
    echo "ok $name: $calls"
  fi
}

case_of new-folder "" "" "configure build"
case_of configured "CMakeCache.txt Makefile" "" "build"
case_of configured-with-ninja "CMakeCache.txt build.ninja" "" "build"
case_of configure-failed "CMakeCache.txt" "" "configure build"
case_of given-options "CMakeCache.txt Makefile" "-DWERROR=ON" "configure build"
[ "$failures" -eq 0 ]
