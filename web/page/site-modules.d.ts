// What web/build.mjs puts into the page's script: each SVG picture's text
// by its file's name without ".svg", and the solver's worker's code.
declare module 'site:pictures' {
  const texts: Record<string, string>;
  export default texts;
}

declare module 'site:worker' {
  const code: string;
  export default code;
}
