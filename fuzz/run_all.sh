#!/usr/bin/env bash
# Runs the fuzz targets side by side, each with W workers for S seconds, and prints per target the
# executions summed over its workers.
#
#   fuzz/run_all.sh [-w W] [-s S] [-b BUILD] [-q] CORPORA OUT [TARGET...]
#
# CORPORA/<target>/ is each target's starting corpus (only read; a missing one starts empty).
# OUT/<target>/ receives the inputs the workers find (corpus/, shared by the workers), what they
# report (crashes/: crash-, leak-, timeout-, oom- files) and one log per worker. TARGET names a
# subset (fuzz_program ...); by default every fuzz_* executable in BUILD (build/fuzz/fuzz).
# -q: the workers do not re-read the shared corpus. Each re-read stats every file in it, which on
# a corpus of 40,000 inputs took a sixth of the slowest target's time: for long runs to a count.
# Exit status 1 when a worker reported a finding or ended without its final figures.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
workers=2
seconds=3600
build="$here/../build/fuzz/fuzz"
usage() {
  sed -n '2,13s/^# \{0,1\}//p' "$0" >&2
  exit 2
}
reload=1
while getopts "w:s:b:qh" option; do
  case $option in
    w) workers=$OPTARG ;;
    q) reload=0 ;;
    s) seconds=$OPTARG ;;
    b) build=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || usage
corpora=$1
out=$2
shift 2
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for binary in "$build"/fuzz_*; do
    [ -x "$binary" ] && targets+=("$(basename "$binary")")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build" >&2; exit 2; }

# The allocation stacks ASan records at each malloc cost a fifth of the slowest target's speed;
# a finding is replayed afterwards with the default options to get them. Options given by the
# caller come last and win.
export ASAN_OPTIONS="malloc_context_size=0:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# -timeout: the step budgets keep every input well below a second, so 10 s is a hang.
# The entropic schedule stays on (without it the inputs grew and the runs were a quarter
# slower), but counts a feature's frequency only up to 32, not 255: the counting took a third of
# the time of the line targets, and this saves a sixth of it at the same coverage.
options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
  -entropic_feature_frequency_threshold=32 -reload="$reload")

# libFuzzer lets inputs grow to 4096 bytes over a long run. A program input costs about its
# length four times over, and the largest of those corpora is below 2048 bytes: they stop there.
max_len() {
  case $1 in
    fuzz_expression_cache | fuzz_program) echo 2048 ;;
    *) echo 4096 ;;
  esac
}

pids=()
for target in "${targets[@]}"; do
  binary="$build/$target"
  [ -x "$binary" ] || { echo "no executable $binary" >&2; exit 2; }
  mkdir -p "$out/$target/corpus" "$out/$target/crashes"
  extra=(-max_len="$(max_len "$target")")
  [ -f "$here/$target.dict" ] && extra+=(-dict="$here/$target.dict")
  seeds=()
  [ -d "$corpora/$target" ] && seeds+=("$corpora/$target")
  for ((k = 1; k <= workers; ++k)); do
    "$binary" "${options[@]}" "${extra[@]}" -artifact_prefix="$out/$target/crashes/" \
      "$out/$target/corpus" "${seeds[@]}" >"$out/$target/worker-$k.log" 2>&1 &
    pids+=($!)
  done
done
echo "${#pids[@]} workers for ${seconds} s: ${targets[*]}" >&2

failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done

printf '%-24s %14s %10s %9s\n' target executions exec/s findings
for target in "${targets[@]}"; do
  total=0
  for ((k = 1; k <= workers; ++k)); do
    log="$out/$target/worker-$k.log"
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ -z "$units" ]; then
      echo "$log: no final figures" >&2
      failed=1
      continue
    fi
    total=$((total + units))
  done
  findings=$(find "$out/$target/crashes" -type f | wc -l)
  [ "$findings" -eq 0 ] || failed=1
  printf '%-24s %14d %10d %9d\n' "$target" "$total" $((total / seconds)) "$findings"
done
exit $failed
