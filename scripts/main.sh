#!/usr/bin/env bash
# The main job: installs what is missing, builds the bench and opens it in a window. On a
# machine without a display it runs the bench under xvfb-run for a few seconds, saves what
# the window showed and says how to open the web app instead.
#     bash scripts/main.sh                 the bench window (on content/)
#     bash scripts/main.sh chemlab ARGS    the command-line tool instead, e.g.
#     bash scripts/main.sh chemlab pair --content content --beaker HCl --dropper NaOH --fill 0.5 --volume 10
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = chemlab ]; then
  shift
  bash scripts/install-deps.sh
  bash scripts/build.sh release chemlab
  exec build/release/chemlab "$@"
fi
exec bash scripts/run-desktop.sh "$@"
