#!/usr/bin/env bash
# Runs the scenario example of the README, the block between its two markers, through the
# scenario runner, so that the example a reader copies keeps passing as printed.
# Usage: readme_scenario.sh README SCENARIO_RUNNER
# Exits with the runner's status, or 2 when the README has no such block.
set -euo pipefail
readme=$1
runner=$2
begin='<!-- scenario example begins -->'
end='<!-- scenario example ends -->'
if ! grep -qxF "$begin" "$readme" || ! grep -qxF "$end" "$readme"; then
    echo "$readme: no scenario example between the lines \"$begin\" and \"$end\"" >&2
    exit 2
fi
# The block is indented by four blanks in the README; the runner takes it either way, but the
# markers themselves are no scenario lines.
awk -v begin="$begin" -v end="$end" '
    $0 == end { inside = 0 }
    inside { sub(/^    /, ""); print }
    $0 == begin { inside = 1 }
' "$readme" | "$runner" -
