// Headless Chromium from Debian, driven by Playwright: WebGL 2 on SwiftShader, no network
// beyond the local server, sound held back until a gesture as on a phone.
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../../..');

// The built page: BENCH_WEB_DIR, else the web preset's build, else the renderer's own.
export function webDir() {
  const candidates = [process.env.BENCH_WEB_DIR, `${repo}/build/web/apps/web`, `${repo}/build/render-web/apps/web`];
  for (const dir of candidates) if (dir && existsSync(`${dir}/chemistry-bench.wasm`)) return dir;
  throw new Error(`no built web app in ${candidates.filter(Boolean).join(' or ')}: build it with ` +
    'bash scripts/build.sh web chemistry-bench');
}

export const chromiumPath = process.env.BENCH_CHROMIUM ?? '/usr/bin/chromium';

export function launchArgs() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=user-gesture-required', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-default-apps',
    '--disable-sync', '--metrics-recording-only', '--disable-domain-reliability'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export async function launch() {
  if (!existsSync(chromiumPath)) throw new Error(`no Chromium at ${chromiumPath} (apt-get install chromium)`);
  return chromium.launch({ executablePath: chromiumPath, headless: true, args: launchArgs() });
}
