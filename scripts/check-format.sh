#!/usr/bin/env bash
# Fails when clang-format would change a tracked C or C++ source: the tree is kept formatted
# with the repository's .clang-format, and CI checks it before building.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/palimar-format.$$; then
    grep '^[^ ].*: error:' /tmp/palimar-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
    rm -f /tmp/palimar-format.$$
    echo "run: clang-format -i <files>" >&2
    exit 1
fi
rm -f /tmp/palimar-format.$$
