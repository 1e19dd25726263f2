// The pictures web/build.mjs puts into the page's script: each SVG file's
// text by its name without ".svg".
declare module 'site:pictures' {
  const texts: Record<string, string>;
  export default texts;
}
