# Timing helpers of the whole-process scripts (sourced): batch runs a command COUNT times
# (the caller's $count) and prints the microseconds; median prints the median of its input lines.

batch() {
  local start=$EPOCHREALTIME i
  for ((i = 0; i < count; i++)); do "$@" >/dev/null; done
  local end=$EPOCHREALTIME
  echo $(( (${end/./} - ${start/./}) ))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
