// The three picture sets, from the same SVG files as the desktop's image
// lists: six pieces (one per row) and the two pictures that frame the board
// above and below. A piece's name is its file's, as the desktop says it.
// The files come inside this script (web/build.mjs): the board's as
// symbols of a sprite, drawn inline by reference, the messages' icons each
// shown from a data address made once.
import { icons, symbols } from 'site:pictures';

const Svg = 'http://www.w3.org/2000/svg';
const addresses = new Map<string, string>();

// The address an <img> shows the message icon `name` (a file's name
// without ".svg") from.
export function iconUrl(name: string): string {
  let url = addresses.get(name);
  if (!url) {
    url = `data:image/svg+xml,${encodeURIComponent(icons[name] ?? '')}`;
    addresses.set(name, url);
  }
  return url;
}

const Sets: string[][] = [
  ['shape_sphere', 'shape_star', 'shape_cube', 'shape_pyramid', 'shape_gem', 'shape_ring', 'shape_top_marker', 'shape_bottom_marker'],
  ['misc_apple', 'misc_bell', 'misc_cup', 'misc_key', 'misc_umbrella', 'misc_clock', 'misc_pencil', 'misc_top_marker', 'misc_bottom_marker'],
  ['face_ladybug', 'face_sun', 'face_robot', 'face_frog', 'face_ghost', 'face_cat', 'face_top_marker', 'face_bottom_marker'],
];

// The board's picture set number (0..3) as the desktop maps it: 1 the misc
// set, 2 the faces, any other the shapes.
function setOf(pictures: number): string[] {
  return pictures === 1 ? Sets[1] : pictures === 2 ? Sets[2] : Sets[0];
}

export function pictureName(pictures: number, index: number): string {
  const file = setOf(pictures)[index] ?? '';
  return file.slice(file.indexOf('_') + 1).replace(/_/g, ' ');
}

// The sprite: the symbols of the pictures shown so far, each added when
// first shown (a board shows one set of the three). It is kept out of
// sight, not out of the layout: a gradient inside an element that is not
// rendered paints nothing where it is used.
let sprite: SVGSVGElement | null = null;
const added = new Set<string>();
function addSymbol(name: string): void {
  if (added.has(name)) return;
  added.add(name);
  if (!sprite) {
    sprite = document.createElementNS(Svg, 'svg');
    sprite.setAttribute('aria-hidden', 'true');
    sprite.setAttribute('class', 'sprite');
    document.body.prepend(sprite);
  }
  sprite.insertAdjacentHTML('beforeend', symbols[name] ?? '');
}

// A picture of PictureSize that shows one of the sprite's (see show).
export function newPicture(className: string): SVGSVGElement {
  const svg = document.createElementNS(Svg, 'svg');
  svg.setAttribute('class', className);
  svg.setAttribute('width', String(PictureSize));
  svg.setAttribute('height', String(PictureSize));
  svg.setAttribute('aria-hidden', 'true');
  const use = document.createElementNS(Svg, 'use');
  use.setAttribute('width', String(PictureSize));
  use.setAttribute('height', String(PictureSize));
  svg.append(use);
  return svg;
}

// Shows picture `index` of the board's set `pictures` in `picture` (made by
// newPicture); the top and bottom markers follow the pieces in each set.
export function show(picture: SVGSVGElement, pictures: number, index: number): void {
  const use = picture.firstElementChild!;
  const name = setOf(pictures)[index];
  const href = `#picture-${name}`;
  if (use.getAttribute('href') === href) return;
  addSymbol(name);
  use.setAttribute('href', href);
}

// The indexes of the markers above and below the board in set `pictures`.
export function markerIndexes(pictures: number): { top: number; bottom: number } {
  const count = setOf(pictures).length;
  return { top: count - 2, bottom: count - 1 };
}

export const PictureSize = 32;
export const ButtonSize = 19;
