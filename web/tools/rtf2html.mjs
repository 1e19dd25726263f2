// Turns the help text (resources/Gyre.rtf) into the HTML the page shows, at
// build time, by the rules the desktop's reader follows for the same file:
// groups keep their character formatting, \pard starts a paragraph's
// formatting afresh, \par ends the paragraph, the font table, colour table
// and document information are not text, \uN stands for one character and
// the fallback after it is skipped. Bold, italic, colour and size carry
// over; a paragraph of large bold text becomes a heading, and one with a
// tab a hanging item (a bullet or a term, then its text).
//   node rtf2html.mjs IN.rtf OUT.html
import { readFileSync, writeFileSync } from 'node:fs';

const Skipped = new Set(['fonttbl', 'info', 'stylesheet', 'colortbl', 'pict', 'header', 'footer']);
const Symbols = { bullet: '\u2022', emdash: '\u2014', endash: '\u2013', lquote: '\u2018', rquote: '\u2019',
  ldblquote: '\u201c', rdblquote: '\u201d', line: '\n' };

export function rtfToHtml(rtf) {
  const colours = [];
  const paragraphs = [];
  let chars = { b: false, i: false, fs: 24, cf: 0 };
  let para = { li: 0, fi: 0, tx: 0 };
  const stack = [];
  let skipping = 0; // depth of a destination that is not text
  let colourDepth = -1;
  let colour = {};
  let uc = 1;
  let runs = [];

  const text = (t) => {
    if (skipping || !t) return;
    runs.push({ t, ...chars });
  };
  const endParagraph = () => {
    paragraphs.push({ runs, ...para });
    runs = [];
  };

  for (let i = 0; i < rtf.length;) {
    const c = rtf[i];
    if (c === '{') {
      stack.push({ chars: { ...chars }, skipping });
      i++;
      continue;
    }
    if (c === '}') {
      const top = stack.pop();
      if (top) {
        chars = top.chars;
        skipping = top.skipping;
      }
      if (colourDepth > stack.length) colourDepth = -1;
      i++;
      continue;
    }
    if (c === '\r' || c === '\n') {
      i++;
      continue;
    }
    if (c !== '\\') {
      let j = i;
      while (j < rtf.length && !'\\{}\r\n'.includes(rtf[j])) j++;
      const t = rtf.slice(i, j);
      if (colourDepth >= 0 && t.includes(';')) {
        for (const _ of t.split(';').slice(1)) {
          colours.push(colour.red === undefined ? null : colour);
          colour = {};
        }
      } else text(t);
      i = j;
      continue;
    }
    // A control symbol or word.
    const next = rtf[i + 1];
    if (next === "'") {
      text(String.fromCharCode(parseInt(rtf.slice(i + 2, i + 4), 16)));
      i += 4;
      continue;
    }
    if (!/[a-zA-Z]/.test(next)) {
      if (next === '*') skipping = skipping || 1;
      else if (next === '~') text('\u00a0');
      else if (next === '\n' || next === '\r') endParagraph();
      else text(next);
      i += 2;
      continue;
    }
    const m = /^\\([a-zA-Z]+)(-?\d+)? ?/.exec(rtf.slice(i, i + 40));
    const word = m[1];
    const n = m[2] === undefined ? undefined : Number(m[2]);
    i += m[0].length;
    if (Skipped.has(word)) {
      if (word === 'colortbl') colourDepth = stack.length;
      else skipping = 1;
      continue;
    }
    if (colourDepth >= 0 && (word === 'red' || word === 'green' || word === 'blue')) {
      colour[word] = n;
      continue;
    }
    switch (word) {
      case 'par': if (!skipping) endParagraph(); break;
      case 'pard': para = { li: 0, fi: 0, tx: 0 }; break;
      case 'plain': chars = { b: false, i: false, fs: 24, cf: 0 }; break;
      case 'b': chars.b = n !== 0; break;
      case 'i': chars.i = n !== 0; break;
      case 'fs': chars.fs = n ?? 24; break;
      case 'cf': chars.cf = n ?? 0; break;
      case 'li': para.li = n ?? 0; break;
      case 'fi': para.fi = n ?? 0; break;
      case 'tx': para.tx = n ?? 0; break;
      case 'tab': text('\t'); break;
      case 'uc': uc = n ?? 1; break;
      case 'u': {
        text(String.fromCodePoint(n < 0 ? n + 65536 : n));
        // The fallback characters after \uN are not text.
        for (let k = 0; k < uc && i < rtf.length; k++) {
          if (rtf[i] === '\\' && rtf[i + 1] === "'") i += 4;
          else if (rtf[i] !== '{' && rtf[i] !== '}' && rtf[i] !== '\\') i++;
        }
        break;
      }
      default:
        if (Symbols[word]) text(Symbols[word]);
    }
  }
  if (runs.length) endParagraph();
  return paragraphs.map((p) => paragraphHtml(p, colours)).filter(Boolean).join('\n') + '\n';
}

const escape = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

function runsHtml(runs, colours, base) {
  return runs.map((r) => {
    let h = escape(r.t);
    const style = [];
    const c = colours[r.cf];
    if (c) style.push(`color:rgb(${c.red},${c.green},${c.blue})`);
    if (r.fs !== base) style.push(`font-size:${(r.fs / base).toFixed(2)}em`);
    if (style.length) h = `<span style="${style.join(';')}">${h}</span>`;
    if (r.i) h = `<i>${h}</i>`;
    if (r.b) h = `<b>${h}</b>`;
    return h;
  }).join('');
}

function paragraphHtml(p, colours) {
  const runs = p.runs.filter((r) => r.t.length);
  const visible = runs.filter((r) => r.t.trim());
  if (!visible.length) return '';
  const bold = visible.every((r) => r.b);
  const size = Math.max(...visible.map((r) => r.fs));
  if (bold && size >= 36) return `<h1>${runsHtml(runs, colours, size)}</h1>`;
  if (bold && size >= 26) return `<h2>${runsHtml(runs, colours, size)}</h2>`;
  const base = 20;
  const indent = p.li / 20;
  const tab = runs.findIndex((r) => r.t.includes('\t'));
  if (tab >= 0) {
    const split = runs[tab].t.indexOf('\t');
    const before = [...runs.slice(0, tab), { ...runs[tab], t: runs[tab].t.slice(0, split) }];
    const after = [{ ...runs[tab], t: runs[tab].t.slice(split + 1) }, ...runs.slice(tab + 1)];
    // The tab stops where the text starts: at the left indent for a
    // hanging first line, or at the tab position for a term.
    const start = p.fi < 0 ? p.li : Math.max(p.tx, p.li);
    const hang = p.fi < 0 ? -p.fi / 20 : (start - p.li) / 20;
    const left = p.fi < 0 ? (p.li + p.fi) / 20 : indent;
    return `<div class="item" style="margin-left:${left}pt;--tab:${hang}pt"><span>${runsHtml(before, colours, base)}</span><span>${runsHtml(after, colours, base)}</span></div>`;
  }
  const style = indent ? ` style="margin-left:${indent}pt"` : '';
  return `<p${style}>${runsHtml(runs, colours, base)}</p>`;
}

if (process.argv[1] && process.argv[1].endsWith('rtf2html.mjs')) {
  const [input, output] = process.argv.slice(2);
  writeFileSync(output, rtfToHtml(readFileSync(input, 'latin1')));
}
