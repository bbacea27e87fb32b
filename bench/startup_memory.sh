#!/usr/bin/env bash
# Runs the bare loop and the game alternately in fresh processes and prints
# the medians of time to first frame and peak memory, with the ratios.
# Usage: startup_memory.sh BUILD_DIR [RUNS] [FRAMES]
set -euo pipefail
build=$1 runs=${2:-9} frames=${3:-120}
bin="$build/bench/startup_memory"
declare -A first peak
for ((i = 0; i < runs; i++)); do
  for mode in bare game; do
    read -r _ ms _ kb < <("$bin" "$mode" "$frames")
    first[$mode]+="$ms "
    peak[$mode]+="$kb "
  done
done
source "$(dirname "${BASH_SOURCE[0]}")/median.sh"
bf=$(median <<<"${first[bare]}") gf=$(median <<<"${first[game]}")
bp=$(median <<<"${peak[bare]}") gp=$(median <<<"${peak[game]}")
printf '%-34s %12s %12s %8s\n' "figure (median of $runs runs)" "bare loop" "game" "ratio"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
printf '%-34s %12.1f %12.1f %8s\n' "time to first frame (ms)" "$bf" "$gf" "$(ratio "$gf" "$bf")"
printf '%-34s %12d %12d %8s\n' "peak memory (kB)" "$bp" "$gp" "$(ratio "$gp" "$bp")"
# For bench/run.sh's summary table: figure|baseline|ratio|goal|met.
met() { awk -v r="$1" -v g="$2" 'BEGIN {print (r <= g) ? "yes" : "no"}'; }
r=$(ratio "$gf" "$bf"); echo "SUMMARY|time to first presented frame|bare loop|$r|<= 1.5|$(met "$r" 1.5)"
r=$(ratio "$gp" "$bp"); echo "SUMMARY|peak memory|bare loop|$r|<= 1.2|$(met "$r" 1.2)"
