#!/usr/bin/env bash
# The SVG benchmark: CPU time and peak memory of `corvane apply tintshake` on
# generated files of 10k, 100k and 1M small paths, against pugixml alone
# loading and saving the same file. Prints one line per size with both
# measurements and their ratios (targets: CPU at most 3x, memory at most 2x,
# cost linear in the size).
#   BUILD_DIR  build directory (default: build)
#   SIZES      path counts (default: "10000 100000 1000000")
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
sizes="${SIZES:-10000 100000 1000000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export CORVANE_STATE_DIR="$work/state"

# A drawing program's file: a layer of small filled and stroked paths, a few
# in groups with transforms, with ids and classes.
generate() {
  awk -v n="$1" 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    print "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" width=\"210mm\" height=\"297mm\" viewBox=\"0 0 2100 2970\">"
    print "<g id=\"layer1\" inkscape:groupmode=\"layer\" inkscape:label=\"Art\">"
    srand(1)
    for (i = 0; i < n; i++) {
      x = (i * 7) % 2000; y = int(i / 300) % 2900
      if (i % 100 == 0) printf "<g transform=\"translate(%d 1)\">\n", i % 5
      printf "<path id=\"p%d\" class=\"c%d\" d=\"M %d %d L %d %d L %d %d Z\" fill=\"#%02x%02x%02x\" stroke=\"#000\" stroke-width=\"0.5\"/>\n", i, i % 10, x, y, x + 5, y, x + 5, y + 5, i % 256, (i * 3) % 256, (i * 7) % 256
      if (i % 100 == 99 || i == n - 1) print "</g>"
    }
    print "</g>"
    print "</svg>"
  }' > "$2"
}

# "CPU-seconds peak-KiB" of a command.
measure() {
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  awk '{ printf "%.2f %d\n", $1 + $2, $3 }' "$work/time"
}

printf "%9s %10s %9s %9s %9s %9s %9s %7s %7s\n" paths "file MB" "cpu s" "peak MB" "xml cpu" "xml MB" "s/Mpath" "cpu x" "mem x"
for n in $sizes; do
  generate "$n" "$work/in.svg"
  read -r xmlCpu xmlKib < <(measure "$build/bin/pugixml_roundtrip" "$work/in.svg" "$work/xml.svg")
  read -r cpu kib < <(measure "$build/bin/corvane" apply tintshake "$work/in.svg" -o "$work/out.svg" --seed 1)
  bytes=$(stat -c %s "$work/in.svg")
  awk -v n="$n" -v b="$bytes" -v c="$cpu" -v k="$kib" -v xc="$xmlCpu" -v xk="$xmlKib" 'BEGIN {
    printf "%9d %10.1f %9.2f %9.0f %9.2f %9.0f %9.2f %7.2f %7.2f\n", n, b / 1e6, c, k / 1024, xc, xk / 1024, c / (n / 1e6), (xc > 0 ? c / xc : 0), k / xk }'
done
