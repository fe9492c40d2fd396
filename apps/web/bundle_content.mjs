// Bundles a content folder for the web page: every *.json file below it (hidden entries
// skipped) as one JSON object from relative path, with '/' separators, to the file's text.
//     node bundle_content.mjs CONTENT_DIR OUTPUT_FILE
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [folder, output] = process.argv.slice(2);
if (!folder || !output) {
  console.error('usage: node bundle_content.mjs CONTENT_DIR OUTPUT_FILE');
  process.exit(2);
}

function list(relative) {
  const found = [];
  for (const entry of readdirSync(join(folder, relative), { withFileTypes: true })) {
    if (entry.name.startsWith('.')) continue;
    const path = relative ? `${relative}/${entry.name}` : entry.name;
    if (entry.isDirectory()) found.push(...list(path));
    else if (entry.isFile() && entry.name.endsWith('.json')) found.push(path);
  }
  return found;
}

const bundle = {};
for (const path of list('').sort()) bundle[path] = readFileSync(join(folder, path), 'utf8');
writeFileSync(output, JSON.stringify(bundle));
