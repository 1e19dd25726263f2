#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from .clang-format.
# Usage: scripts/check-format.sh   (from anywhere; checks the tracked files
# and any new ones not yet added)
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench tools web \( -name '*.cpp' -o -name '*.h' \))
fi
differ=()
for f in "${files[@]}"; do
  [[ -f "$f" ]] || continue
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if [[ ${#differ[@]} -gt 0 ]]; then
  echo "These files differ from .clang-format (run: clang-format -i FILE):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "Formatting: ${#files[@]} files match .clang-format"
