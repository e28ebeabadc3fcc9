#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the folders of src/ include one another one way only: no folder includes a folder
# that includes it back, directly or through others. Reads the `#include "folder/…"` lines.
set -euo pipefail
cd "$(dirname "$0")/.."

# "from to file:line: text" for each include of another folder of src/.
mapfile -t files < <(find src -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) | sort)
edges=$(awk '
  FNR == 1 { split(FILENAME, part, "/"); from = part[2] }
  /^[ \t]*#[ \t]*include[ \t]+"[A-Za-z_]+\// {
    to = $0; sub(/^[^"]*"/, "", to); sub(/\/.*/, "", to)
    text = $0; sub(/^[ \t]+/, "", text)
    if (to != from) print from, to, FILENAME ":" FNR ": " text
  }' "${files[@]}")
folders=" $(cd src && printf '%s ' */ | tr -d /)"

# A cycle exists when two folders reach each other. Reaching is closed over the direct includes;
# each pair in a cycle is named once, with the lines of any direct include between the two.
printf '%s\n' "$edges" | awk -v folders="$folders" '
  NF >= 3 && index(folders, " " $2 " ") {
    a = $1; b = $2
    reach[a, b] = 1
    line = $0; sub(/^[^ ]+ [^ ]+ /, "", line)
    lines[a, b] = lines[a, b] "    " line "\n"
    node[a] = 1; node[b] = 1
  }
  END {
    n = 0
    for (x in node) names[++n] = x
    for (k = 1; k <= n; ++k)
      for (i = 1; i <= n; ++i)
        if ((names[i], names[k]) in reach)
          for (j = 1; j <= n; ++j)
            if ((names[k], names[j]) in reach) reach[names[i], names[j]] = 1
    bad = 0
    for (i = 1; i <= n; ++i)
      for (j = 1; j <= n; ++j) {
        a = names[i]; b = names[j]
        if (a < b && ((a, b) in reach) && ((b, a) in reach)) {
          bad = 1
          printf "src/%s and src/%s include each other%s:\n", a, b, \
            ((a, b) in lines && (b, a) in lines) ? "" : " through other folders"
          printf "%s%s", lines[a, b], lines[b, a]
        }
      }
    exit bad
  }' >&2 || {
  echo "Folders must include one another one way only: move what both need into a folder below them." >&2
  exit 1
}
echo "No folder of src/ includes a folder that includes it back."
