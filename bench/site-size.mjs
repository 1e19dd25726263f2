// What a first visit of the web version transfers: every file of the built
// site (the service worker caches them all on that visit), each compressed
// with gzip at its highest level as a static server would send it. Prints
// each file's size and the sum, and fails when the sum is over the budget.
//   node bench/site-size.mjs build-web/site [BUDGET_KB]
import { readFileSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';

const [site, budgetText = '200'] = process.argv.slice(2);
if (!site) throw new Error('usage: node bench/site-size.mjs SITE_DIR [BUDGET_KB]');
const budget = Number(budgetText) * 1000;

const files = [];
const walk = (dir) => {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) walk(path);
    else files.push(path);
  }
};
walk(site);

let total = 0;
const rows = files.map((path) => {
  const raw = readFileSync(path);
  const gz = gzipSync(raw, { level: 9 }).length;
  total += gz;
  return [relative(site, path), raw.length, gz];
}).sort((a, b) => b[2] - a[2]);
for (const [name, raw, gz] of rows.slice(0, 12))
  console.log(`${String(gz).padStart(8)} B gzipped  ${String(raw).padStart(8)} B  ${name}`);
if (rows.length > 12) console.log(`   ... and ${rows.length - 12} more files`);
console.log(`first visit: ${(total / 1000).toFixed(1)} KB gzipped in ${rows.length} files (budget ${budget / 1000} KB)`);
process.exit(total <= budget ? 0 : 1);
