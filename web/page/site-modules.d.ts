// What web/build.mjs puts into the page's script: the board's pictures as
// SVG symbols (each with the id "picture-" and its file's name), the
// messages' icons' SVG texts, both by file name without ".svg", and the
// solver's worker's code.
declare module 'site:pictures' {
  export const icons: Record<string, string>;
  export const symbols: Record<string, string>;
}

declare module 'site:worker' {
  const code: string;
  export default code;
}
