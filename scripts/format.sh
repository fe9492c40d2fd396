#!/usr/bin/env bash
# Formats C++ sources with the committed .clang-format:
#     bash scripts/format.sh [FILE...]          rewrite the files (default: every tracked one)
#     bash scripts/format.sh --check [FILE...]  only report, exit 1 when something is off
# In a tree shared with others, name your own files rather than formatting everything.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
fi
if [ ${#files[@]} -eq 0 ]; then exit 0; fi

if [ $check -eq 1 ]; then
  clang-format --dry-run -Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
