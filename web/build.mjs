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

// The pictures the page shows travel inside the page's script: compressed
// together they take a third of what they take as files of their own. The
// board's (the three sets with their markers) become symbols of one sprite
// that the board draws inline: each picture shown by an <img> would be a
// document of its own for the browser to make before the first board. The
// messages' icons stay pictures shown by address.
const images = join(root, 'resources/images');
const pictures = siteModule('pictures', () => {
  const icons = {};
  const symbols = {};
  for (const name of readdirSync(images).sort()) {
    if (!name.endsWith('.svg')) continue;
    const svg = minifySvg(readFileSync(join(images, name), 'utf8'));
    const base = name.slice(0, -4);
    if (name.startsWith('message_')) icons[base] = svg;
    else if (/^(shape_|misc_|face_)/.test(name)) symbols[base] = symbolOf(base, svg);
  }
  return `export const icons = ${JSON.stringify(icons)}; export const symbols = ${JSON.stringify(symbols)};`;
});

// A module the build makes, imported by the page as "site:NAME"
// (web/page/site-modules.d.ts says what each exports).
function siteModule(name, contents) {
  return {
    name,
    setup(b) {
      b.onResolve({ filter: new RegExp(`^site:${name}$`) }, () => ({ path: name, namespace: 'site' }));
      b.onLoad({ filter: new RegExp(`^${name}$`), namespace: 'site' }, () => ({ contents: contents(), loader: 'js' }));
    },
  };
}

// A picture as a <symbol> of the sprite, its id "picture-NAME"; the ids
// inside it (its gradients) are given its name too, as every picture of
// the sprite shares one document.
function symbolOf(name, svg) {
  const whole = /^<svg [^>]*viewBox="([^"]+)"[^>]*>([\s\S]*)<\/svg>\s*$/.exec(svg);
  if (!whole) throw new Error(`${name}.svg: not one <svg> element with a viewBox`);
  const inner = whole[2]
    .replace(/\bid="([^"]+)"/g, `id="${name}-$1"`)
    .replace(/url\(#([^)]+)\)/g, `url(#${name}-$1)`)
    .replace(/href="#([^"]+)"/g, `href="#${name}-$1"`);
  return `<symbol id="picture-${name}" viewBox="${whole[1]}">${inner}</symbol>`;
}

const common = { bundle: true, minify: true, target: 'es2020', logLevel: 'warning', legalComments: 'none' };
const text = (result) => result.outputFiles[0].text;

// The solver's worker is made from a script the page puts together (the
// core's script and the worker's own), so its code travels inside the
// page's script as a text.
const workerCode = text(await build({ ...common, entryPoints: [join(here, 'page/worker.ts')], format: 'iife', write: false }));
const worker = siteModule('worker', () => `export default ${JSON.stringify(workerCode)};`);
const app = text(await build({ ...common, entryPoints: [join(here, 'page/main.ts')], format: 'iife', write: false,
  plugins: [pictures, worker] }));
// The ring's three looks go into the style sheet itself, without their
// comments and layout.
const looks = {
  name: 'looks',
  setup(b) {
    b.onLoad({ filter: /\.svg$/ }, (args) => ({ contents: minifySvg(readFileSync(args.path, 'utf8')), loader: 'dataurl' }));
  },
};
const style = text(await build({ ...common, entryPoints: [join(here, 'page/style.css')], write: false,
  outfile: 'style.css', plugins: [looks] }));
// The module's script as emscripten writes it keeps its local names; they
// are shortened here (its top-level createGyrandel stays).
const core = (await transform(readFileSync(join(coreDir, 'gyrandel_core.js'), 'utf8'), { minify: true, legalComments: 'none' })).code;
copyFileSync(join(coreDir, 'gyrandel_core.wasm'), join(siteDir, 'gyrandel_core.wasm'));

// The style sheet and the scripts go into the page itself: each file of its
// own would be one more request that the first board waits for, and the
// browser answers them late while it lays out the page.
// (Text that would end the element early, or put the parser into the
// script's escaped state, is refused.)
const inline = (tag, code) => {
  const unsafe = new RegExp(`</${tag}|<!--`, 'i').exec(code);
  if (unsafe) throw new Error(`${unsafe[0]} in the text of a <${tag}> element`);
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
