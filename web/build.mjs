// Builds the site (static files, index.html at its root) from the page's
// TypeScript, the core's module built by emscripten, the SVG pictures and
// the help text turned into HTML.
//   node web/build.mjs CORE_DIR SITE_DIR
// CORE_DIR holds gyrandel_core.js and gyrandel_core.wasm (build-web/bin).
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build, transform } from 'esbuild';
import { rtfToHtml } from './tools/rtf2html.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..');
const [coreDir, siteDir] = process.argv.slice(2);
if (!coreDir || !siteDir) throw new Error('usage: node web/build.mjs CORE_DIR SITE_DIR');

rmSync(siteDir, { recursive: true, force: true });
mkdirSync(join(siteDir, 'images'), { recursive: true });

// The pictures the page shows (the three sets with their markers, the
// messages' icons) travel inside the page's script: compressed together
// they take a third of what they take as files of their own.
const images = join(root, 'resources/images');
const pictures = {
  name: 'pictures',
  setup(b) {
    b.onResolve({ filter: /^site:pictures$/ }, () => ({ path: 'pictures', namespace: 'site' }));
    b.onLoad({ filter: /.*/, namespace: 'site' }, () => {
      const texts = {};
      for (const name of readdirSync(images).sort())
        if (/^(shape_|misc_|face_|message_)/.test(name) && name.endsWith('.svg'))
          texts[name.slice(0, -4)] = minifySvg(readFileSync(join(images, name), 'utf8'));
      return { contents: `export default ${JSON.stringify(texts)};`, loader: 'js' };
    });
  },
};

const common = { bundle: true, minify: true, target: 'es2020', logLevel: 'warning', legalComments: 'none' };
const text = (result) => result.outputFiles[0].text;

// The solver's worker is made from a script the page puts together (the
// core's script and the worker's own), so its code travels inside the
// page's script as a text.
const workerCode = text(await build({ ...common, entryPoints: [join(here, 'page/worker.ts')], format: 'iife', write: false }));
const worker = {
  name: 'worker',
  setup(b) {
    b.onResolve({ filter: /^site:worker$/ }, () => ({ path: 'worker', namespace: 'site-worker' }));
    b.onLoad({ filter: /.*/, namespace: 'site-worker' }, () => ({
      contents: `export default ${JSON.stringify(workerCode)};`, loader: 'js' }));
  },
};
const app = text(await build({ ...common, entryPoints: [join(here, 'page/main.ts')], format: 'iife', write: false,
  plugins: [pictures, worker] }));
// The ring's three looks go into the style sheet itself.
const style = text(await build({ ...common, entryPoints: [join(here, 'page/style.css')], write: false,
  outfile: 'style.css', loader: { '.svg': 'dataurl' } }));
// The module's script as emscripten writes it keeps its local names; they
// are shortened here (its top-level createGyrandel stays).
const core = (await transform(readFileSync(join(coreDir, 'gyrandel_core.js'), 'utf8'), { minify: true, legalComments: 'none' })).code;
copyFileSync(join(coreDir, 'gyrandel_core.wasm'), join(siteDir, 'gyrandel_core.wasm'));

// The style sheet and the scripts go into the page itself: each file of its
// own would be one more request that the first board waits for, and the
// browser answers them late while it lays out the page.
const inline = (tag, code) => {
  if (new RegExp(`</${tag}`, 'i').test(code)) throw new Error(`</${tag} in code put inside a <${tag}> element`);
  return code;
};
let page = readFileSync(join(here, 'page/index.html'), 'utf8');
const replaceOnce = (from, to) => {
  if (!page.includes(from)) throw new Error(`index.html lacks ${from}`);
  page = page.replace(from, () => to);
};
replaceOnce('<link rel="stylesheet" href="style.css">', `<style>${inline('style', style)}</style>`);
replaceOnce('<script src="gyrandel_core.js" defer></script>\n<script src="app.js" defer></script>\n', '');
replaceOnce('</body>', `<script id="gyrandel-core">${inline('script', core)}</script>\n<script>${inline('script', app)}</script>\n</body>`);
writeFileSync(join(siteDir, 'index.html'), page);
copyFileSync(join(here, 'page/manifest.webmanifest'), join(siteDir, 'manifest.webmanifest'));

// The program's icon stays a file: the manifest and the browser's tab name it.
writeFileSync(join(siteDir, 'images', 'app_icon.svg'), minifySvg(readFileSync(join(images, 'app_icon.svg'), 'utf8')));

// A picture without its comments and the layout of its source text.
function minifySvg(svg) {
  return svg.replace(/<!--[\s\S]*?-->/g, '').replace(/>\s+</g, '><').replace(/\s+/g, ' ').trim() + '\n';
}

writeFileSync(join(siteDir, 'help.html'), rtfToHtml(readFileSync(join(root, 'resources/Gyre.rtf'), 'latin1')));

// The service worker caches every file of the site; its version follows
// their contents, so a changed site replaces the cache.
const files = [];
const walk = (dir) => {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) walk(path);
    else files.push(relative(siteDir, path).split('\\').join('/'));
  }
};
walk(siteDir);
files.sort();
const hash = createHash('sha256');
for (const f of files) hash.update(f).update(readFileSync(join(siteDir, f)));
await build({
  ...common,
  entryPoints: [join(here, 'page/sw.ts')],
  outfile: join(siteDir, 'sw.js'),
  format: 'iife',
  define: {
    SITE_FILES: JSON.stringify(['./', ...files]),
    SITE_VERSION: JSON.stringify(hash.digest('hex').slice(0, 12)),
  },
});
console.log(`site: ${siteDir} (${files.length + 1} files)`);
