#!/usr/bin/env bash
# The install, and every filter as an Inkscape extension, checked with the
# real Inkscape: the build is installed into a scratch prefix, its
# extensions linked into a scratch Inkscape profile, and filters are run
# from Inkscape's own command line on real art (one of the drawing program's own examples, made with a version that opens it without questions) with one path selected.
# What Inkscape saves must be what Inkscape makes of `corvane apply`'s
# result for the same selection: the selected path changed the same way,
# nothing else changed.
#   inkscape_extensions_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- Install -----------------------------------------------------------
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "cmake --install"; }
corvane="$prefix/bin/corvane"
[ -x "$corvane" ] || fail "no command at $corvane"
built=$(cd "$build/plugins" && ls ./*.so | sort)
installed_dir=$(dirname "$(find "$prefix" -path '*/corvane/plugins/*.so' | head -1)")
installed=$(cd "$installed_dir" && ls ./*.so | sort)
[ "$built" = "$installed" ] || fail "installed plug-ins differ from the built ones"
[ -f "$prefix/share/man/man1/corvane.1" ] || fail "no man page"

# The installed command finds its plug-ins beside itself, from anywhere.
listing=$(cd "$scratch" && env -u CORVANE_PLUGIN_DIR "$corvane" list)
[ "$(grep -c 'PIPL: ok' <<<"$listing")" -eq "$(wc -l <<<"$built")" ] ||
  fail "installed corvane list does not show every plug-in: $listing"
CORVANE_PLUGIN_DIR="$scratch/none" "$corvane" list >/dev/null 2>&1 &&
  fail "CORVANE_PLUGIN_DIR is not obeyed"

# The manifest names every file the install wrote (uninstall removes them).
manifest="$build/install_manifest.txt"
while IFS= read -r -d '' file; do
  grep -qxF "$file" "$manifest" || fail "$file is missing from the install manifest"
done < <(find "$prefix" -type f -print0)

# --- Inkscape ----------------------------------------------------------
extensions="$prefix/share/corvane/inkscape"
profile="$scratch/profile"
mkdir -p "$profile/extensions"
ln -s "$extensions" "$profile/extensions/corvane"
export INKSCAPE_PROFILE_DIR="$profile"
inkscape_run() {  # ACTIONS INPUT
  timeout 300 xvfb-run -a inkscape --with-gui --batch-process --actions="$1" "$2" \
    >>"$scratch/inkscape.log" 2>&1 || { tail -20 "$scratch/inkscape.log"; fail "inkscape --actions=$1 $2"; }
}

# Every description loads: Inkscape lists each filter's action and logs no
# error about any of them.
actions=$(timeout 300 xvfb-run -a inkscape --with-gui --batch-process --action-list 2>/dev/null)
for inx in "$extensions"/*.inx; do
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$inx")
  grep -q "^$id *:" <<<"$actions" || fail "Inkscape does not list $id ($inx)"
done
if grep -qi corvane "$profile/extension-errors.log" 2>/dev/null; then
  cat "$profile/extension-errors.log"
  fail "Inkscape reports errors in the descriptions"
fi

art="$source/tests/corpus/svg/inkscape/examples_art-nouveau-P3.svg"
cp "$art" "$scratch/art.svg"
selected=path1417
for filter in hubtug tintshake tierspin; do
  inkscape_run "select-by-id:$selected;org.corvane.$filter.noprefs;export-filename:$scratch/$filter-inkscape.svg;export-plain-svg;export-do" \
    "$scratch/art.svg"
  "$corvane" apply "$filter" "$scratch/art.svg" -o "$scratch/$filter-corvane.svg" --select "$selected" \
    --state "$scratch/state-$filter" >/dev/null
  inkscape_run "export-filename:$scratch/$filter-expected.svg;export-plain-svg;export-do" "$scratch/$filter-corvane.svg"
done
inkscape_run "export-filename:$scratch/unchanged.svg;export-plain-svg;export-do" "$scratch/art.svg"
cmp -s "$art" "$scratch/art.svg" || fail "the user's file was changed"

python3 - "$scratch" "$selected" <<'EOF'
import re, sys
import xml.etree.ElementTree as ET
scratch, selected = sys.argv[1], sys.argv[2]

def drawn(path):
    """Every element in document order, as (tag, attributes) with numbers
    rounded so that the same geometry compares equal however it is
    printed; the file name Inkscape records is left out."""
    out = []
    for e in ET.parse(path).getroot().iter():
        attrs = {k: v if k == "id" else re.sub(r"-?\d+\.?\d*(?:e-?\d+)?", lambda m: "%.3f" % float(m.group()), v)
                 for k, v in e.attrib.items() if not k.endswith("docname")}
        out.append((e.tag, attrs))
    return out

unchanged = drawn(f"{scratch}/unchanged.svg")
# Inkscape numbers the elements that come without an id as it reads them;
# those ids say nothing about the art.
original_ids = {a["id"] for _, a in unchanged if "id" in a}
def comparable(elements):
    return [(t, {k: v for k, v in a.items() if k != "id" or v in original_ids}) for t, a in elements]

for f in ("hubtug", "tintshake", "tierspin"):
    got, want = (comparable(drawn(f"{scratch}/{f}-{kind}.svg")) for kind in ("inkscape", "expected"))
    if got != want:
        for i, (g, w) in enumerate(zip(got, want)):
            if g != w:
                sys.exit(f"FAIL: {f}: element {i} differs from corvane apply's result:\n  {g}\n  {w}")
        sys.exit(f"FAIL: {f}: {len(got)} elements, corvane apply made {len(want)}")
    if got == unchanged:
        sys.exit(f"FAIL: {f}: the filter changed nothing in Inkscape")
    # Outside the selected path (and what a series adds), nothing changed.
    before = {a.get("id"): (t, a) for t, a in unchanged if a.get("id")}
    after = {a.get("id"): (t, a) for t, a in got if a.get("id")}
    for id_, element in before.items():
        if id_ != selected and after.get(id_) != element:
            sys.exit(f"FAIL: {f}: {id_}, not selected, changed")
    print(f"{f}: Inkscape's result is corvane apply's")
EOF
echo "PASS"
