// The three picture sets, from the same SVG files as the desktop's image
// lists: six pieces (one per row) and the two pictures that frame the board
// above and below. A piece's name is its file's, as the desktop says it.
// The files come inside this script (web/build.mjs), each shown from a
// data address made once (a blob's address would cost a round trip to the
// browser for each picture before the first board).
import texts from 'site:pictures';

const addresses = new Map<string, string>();

// The address an <img> shows the picture `name` (a file's name without
// ".svg") from.
export function pictureUrl(name: string): string {
  let url = addresses.get(name);
  if (!url) {
    url = `data:image/svg+xml,${encodeURIComponent(texts[name] ?? '')}`;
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

export function pictureAddress(pictures: number, index: number): string {
  return pictureUrl(setOf(pictures)[index]);
}

export function pictureName(pictures: number, index: number): string {
  const file = setOf(pictures)[index] ?? '';
  return file.slice(file.indexOf('_') + 1).replace(/_/g, ' ');
}

export function markerAddresses(pictures: number): { top: string; bottom: string } {
  const set = setOf(pictures);
  return { top: pictureUrl(set[set.length - 2]), bottom: pictureUrl(set[set.length - 1]) };
}

export const PictureSize = 32;
export const ButtonSize = 19;
