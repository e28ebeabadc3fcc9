#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the sources as CI does: every C++ file formatted by the repository's .clang-format
# (clang-format 14, installed by `scripts/setup.sh --dev`), every source file opening with its
# licence line, and the folders of src/ including one another one way only (check-folders.sh).
# `scripts/check-sources.sh --fix` formats the files and names those without licence.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=no
[ "${1:-}" = "--fix" ] && fix=yes

mapfile -t cxx < <(git ls-files '*.cpp' '*.h')
if [ "$fix" = yes ]; then
  clang-format -i "${cxx[@]}"
else
  clang-format --dry-run -Werror "${cxx[@]}"
fi

# The licence line comes first, or right after a script's #! line.
missing=()
while IFS= read -r f; do
  head -n 2 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || missing+=("$f")
done < <(git ls-files '*.cpp' '*.h' '*.sh' '*.sql' 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' .ci/run)
if [ ${#missing[@]} -gt 0 ]; then
  printf 'No SPDX licence line at the top of: %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "Sources formatted, each with its licence line."
./scripts/check-folders.sh
