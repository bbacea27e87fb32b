# median: the median of the numbers on standard input, separated by spaces
# or lines (the lower middle one of an even count). Source this file.
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
