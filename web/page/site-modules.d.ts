// What web/build.mjs puts into the page's script: the board's pictures as
// one sprite of SVG symbols (each "picture-" and its file's name without
// ".svg"), the messages' icons' SVG texts by file name, and the solver's
// worker's code.
declare module 'site:pictures' {
  export const icons: Record<string, string>;
  export const symbols: string;
}

declare module 'site:worker' {
  const code: string;
  export default code;
}
