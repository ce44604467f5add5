#!/usr/bin/env bash
# Whole-process start of bromwich-cli against /bin/true, measured in the same run: rounds of
# COUNT starts of each in turn, the ratio of the median round times (goal: --version at most
# 1.5 times /bin/true). By hand: bench/start_time.sh [CLI] [ROUNDS] [COUNT]
set -euo pipefail
cli=${1:-"$(dirname "$0")/../build/release/src/bromwich-cli"}
rounds=${2:-15}
count=${3:-200}
[ -x "$cli" ] || { echo "start_time: no executable $cli (build the release preset)" >&2; exit 1; }

# shellcheck source=process_timing.sh
source "$(dirname "$0")/process_timing.sh"

version=() true_=()
for ((r = 0; r < rounds; r++)); do
  version+=("$(batch "$cli" --version)")
  true_+=("$(batch /bin/true)")
done
v=$(printf '%s\n' "${version[@]}" | median)
t=$(printf '%s\n' "${true_[@]}" | median)
awk -v v="$v" -v t="$t" -v c="$count" 'BEGIN {
  printf "bromwich-cli --version  %8.1f us\n/bin/true               %8.1f us\nratio                   %8.2f\n",
         v / c, t / c, v / t }'
