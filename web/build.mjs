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
await build({ ...common, entryPoints: [join(here, 'page/main.ts')], outfile: join(siteDir, 'app.js'), format: 'iife',
  plugins: [pictures] });
await build({ ...common, entryPoints: [join(here, 'page/worker.ts')], outfile: join(siteDir, 'worker.js'), format: 'iife' });
// The ring's three looks go into the style sheet itself.
await build({ ...common, entryPoints: [join(here, 'page/style.css')], outfile: join(siteDir, 'style.css'),
  loader: { '.svg': 'dataurl' } });

// The module's script as emscripten writes it keeps its local names; they
// are shortened here (its top-level createGyrandel stays).
copyFileSync(join(coreDir, 'gyrandel_core.wasm'), join(siteDir, 'gyrandel_core.wasm'));
const core = await transform(readFileSync(join(coreDir, 'gyrandel_core.js'), 'utf8'), { minify: true, legalComments: 'none' });
writeFileSync(join(siteDir, 'gyrandel_core.js'), core.code);
for (const name of ['index.html', 'manifest.webmanifest']) copyFileSync(join(here, 'page', name), join(siteDir, name));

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
