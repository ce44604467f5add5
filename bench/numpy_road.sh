#!/usr/bin/env bash
# Whole process: `bromwich-cli invert --N 4096 --csv` for F(p) = 1/(p+1) against the numpy
# script a Python user would write for the same CSV, in the same run: rounds of COUNT runs of
# each in turn, the ratio of the median round times (goal: at most 0.02). Run by hand (needs
# python3-numpy): bench/numpy_road.sh [CLI] [ROUNDS] [COUNT]
set -euo pipefail
cli=${1:-"$(dirname "$0")/../build/release/src/bromwich-cli"}
rounds=${2:-5}
count=${3:-10}
[ -x "$cli" ] || { echo "numpy_road: no executable $cli (build the release preset)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'Return 1/(p+1)\r\nEnd\r\n' > "$work/decay.Prg"
cat > "$work/decay.py" <<'PY'
import sys
import numpy as np

N, T, gamma0 = 4096, 5.0, 5.0
k = np.arange(N // 2 + 1)
p = gamma0 / T + 2j * np.pi * k / T
weight = (1 + np.cos(2 * np.pi * k / N)) / 2
half = 1 / (p + 1) * weight * N / T
spectrum = np.concatenate([half, np.conj(half[-2:0:-1])])
n = np.arange(N)
y = np.fft.irfft(half, N) * np.exp(n * gamma0 / N)
sys.stdout.write("n,t,real,imag,y\n")
np.savetxt(sys.stdout, np.column_stack([n, n * T / N, spectrum.real, spectrum.imag, y]),
           fmt=["%d", "%.17g", "%.17g", "%.17g", "%.17g"], delimiter=",")
PY

# Debian's Python, for which python3-numpy is installed.
python=/usr/bin/python3
"$python" "$work/decay.py" > "$work/numpy.csv"
"$cli" invert --N 4096 --csv "$work/decay.Prg" > "$work/ours.csv"
[ "$(wc -l < "$work/numpy.csv")" = "$(wc -l < "$work/ours.csv")" ] ||
  { echo "numpy_road: the two CSVs differ in length" >&2; exit 1; }

# shellcheck source=process_timing.sh
source "$(dirname "$0")/process_timing.sh"

ours=() numpy=()
for ((r = 0; r < rounds; r++)); do
  ours+=("$(batch "$cli" invert --N 4096 --csv "$work/decay.Prg")")
  numpy+=("$(batch "$python" "$work/decay.py")")
done
o=$(printf '%s\n' "${ours[@]}" | median)
p=$(printf '%s\n' "${numpy[@]}" | median)
awk -v o="$o" -v p="$p" -v c="$count" 'BEGIN {
  printf "bromwich-cli invert --N 4096 --csv  %9.1f us\nnumpy script                        %9.1f us\nratio                               %9.4f\n",
         o / c, p / c, o / p }'
