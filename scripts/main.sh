#!/usr/bin/env bash
# Installs what is missing, builds the command-line tool and runs one experiment with it.
# With arguments, runs chemlab with those instead:  bash scripts/main.sh pair --help
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh release chemlab

if [ $# -eq 0 ]; then
  set -- pair --content content --beaker HCl --dropper NaOH --fill 0.5 --volume 10
fi
exec build/release/chemlab "$@"
