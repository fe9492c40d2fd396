#!/usr/bin/env bash
# Measures the renderer's budgets and says which hold:
#   - everything the web page loads first, compressed with brotli: at most 1.0 MB;
#   - navigation to first drawn frame in headless Chromium, median of 5: at most 1.5 times
#     that of a bare GLFW + WebGL 2 page built and measured here in the same run;
#   - the page's median frame time while a reaction runs;
#   - the page's WebAssembly memory: under 64 MB and not growing while a reaction runs;
#   - the desktop app under Xvfb: median frame time and peak resident memory.
# Builds what it measures in build/render-web (MinSizeRel), build/render-budget (the bare
# page) and build/render (Release). Exit status 1 when a budget is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${BENCH_JOBS:-$(nproc)}
out=build/render-budget
mkdir -p "$out"

echo "== building the web app, the bare page and the desktop app"
# The page as it ships: smallest code, link-time optimised, no exceptions, no tests.
emcmake cmake -S . -B build/render-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBENCH_TESTS=OFF \
  "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DNDEBUG -flto -fno-exceptions" -DCMAKE_EXE_LINKER_FLAGS=-flto >/dev/null
cmake --build build/render-web -j "$jobs" --target chemistry-bench >/dev/null
if [ ! -f build/render/CMakeCache.txt ]; then
  cmake -S . -B build/render -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build/render -j "$jobs" --target chemistry-bench >/dev/null
NODE_PATH=/usr/share/nodejs em++ -Oz -flto -fno-exceptions -fno-rtti -sENVIRONMENT=web -sFILESYSTEM=0 \
  -sMALLOC=emmalloc -sUSE_GLFW=3 -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 \
  bench/render/bare_page.cpp -o "$out/bare.js"
cp bench/render/bare_page.html "$out/"
if [ ! -d tests/e2e/node_modules/playwright-core ]; then (cd tests/e2e && npm ci --no-audit --no-fund >/dev/null); fi

page=build/render-web/apps/web
size=0
for f in index.html chemistry-bench.js chemistry-bench.wasm; do
  size=$((size + $(brotli -c -q 11 "$page/$f" | wc -c)))
done
bare_size=$(( $(brotli -c -q 11 "$out/bare.js" | wc -c) + $(brotli -c -q 11 "$out/bare.wasm" | wc -c) ))

echo "== measuring the page in headless Chromium (about a minute)"
node bench/render/measure_web.mjs "$page" "$out" >"$out/web.json"

echo "== measuring the desktop app under Xvfb"
xvfb-run -a -s "-screen 0 1280x1024x24" build/render/apps/desktop/chemistry-bench --auto --no-vsync \
  --size 540x960 --frames 900 --stats "$out/desktop.json" 2>/dev/null

node - "$size" "$bare_size" "$out/web.json" "$out/desktop.json" <<'JS'
const [size, bareSize, webFile, deskFile] = process.argv.slice(2);
const fs = require('fs');
const web = JSON.parse(fs.readFileSync(webFile, 'utf8'));
const desk = JSON.parse(fs.readFileSync(deskFile, 'utf8'));
const mb = (b) => (b / 1048576).toFixed(2) + ' MB';
const rows = [
  ['page loaded first, brotli', `${(size / 1024).toFixed(0)} KB (bare page ${(bareSize / 1024).toFixed(0)} KB)`, size <= 1048576, '<= 1.0 MB'],
  ['first frame, median of 5', `${web.firstFrameMs.toFixed(0)} ms vs bare ${web.bareFirstFrameMs.toFixed(0)} ms = ${web.firstFrameRatio.toFixed(2)}x`, web.firstFrameRatio <= 1.5, '<= 1.5x bare'],
  ['page frame time, median', `${web.frameMs.toFixed(2)} ms`, true, 'measured'],
  ['page wasm memory', `${mb(web.heapStart)} -> ${mb(web.heapEnd)}`, web.heapEnd < 64 * 1048576 && web.heapEnd === web.heapStart, '< 64 MB, no growth'],
  ['desktop frame time, median (Xvfb, llvmpipe)', `${desk.medianFrameMs.toFixed(2)} ms (p90 ${desk.p90FrameMs.toFixed(2)})`, true, 'measured'],
  ['desktop peak resident memory', `${(desk.peakRssKb / 1024).toFixed(0)} MB`, true, 'measured'],
];
let failed = 0;
for (const [what, value, ok, budget] of rows) {
  console.log(`${ok ? 'ok  ' : 'MISS'}  ${what.padEnd(44)} ${value.padEnd(40)} ${budget}`);
  if (!ok) ++failed;
}
process.exit(failed ? 1 : 0);
JS
