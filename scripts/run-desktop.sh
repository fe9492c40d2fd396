#!/usr/bin/env bash
# Builds the desktop app and opens the bench in a window. Without a display (no DISPLAY or
# WAYLAND_DISPLAY) it runs the bench under xvfb-run for a few seconds and saves what the
# window showed as build/release/desktop.png, and says how to serve the web app instead.
# Arguments go to the app (chemistry-bench --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release chemistry-bench
app=build/release/apps/desktop/chemistry-bench
args=("$@")
# The bench runs on the content folder once it holds chemistry, else on its demo chemistry.
if [ ${#args[@]} -eq 0 ] && compgen -G "content/*.json" >/dev/null; then args=(--content content); fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$app" "${args[@]}"
fi

echo "run-desktop: no display here; running the bench under xvfb-run for 8 seconds instead"
shot=build/release/desktop.png
xvfb-run -a -s "-screen 0 720x1280x24" bash -c \
  "\"$app\" --auto --size 720x1280 --frames 100000 ${args[*]} & pid=\$!; sleep 8; import -window root \"$shot\"; kill \$pid" \
  2>/dev/null || true
echo "run-desktop: the window looked like $shot"
echo "run-desktop: for an interactive bench without a display, build the web app and open it in a browser:"
echo "    bash scripts/build.sh web chemistry-bench && python3 -m http.server -d build/web/apps/web 8000"
