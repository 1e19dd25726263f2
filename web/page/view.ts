// The board as the player sees it: cell frames (an ARIA grid, each cell
// named by its place and picture), the piece pictures, the markers round
// the board and a button on every working centre. It draws what the
// session's board() says and glides a ring's pieces along the passes the
// core works out; it decides nothing.
import type { Board, Centre, Place, Sense, Turn } from './gyre';
import { ButtonSize, PictureSize, markerIndexes, newPicture, pictureName, show } from './pictures';

const key = (p: Place) => `${p.row}_${p.col}`;

export interface ViewEvents {
  // A click (advance false), a right click or long press (advance true).
  turn(centre: Centre, advance: boolean): void;
  // The pointer rests on a centre's button, or on none.
  hover(centre: Centre | null): void;
  // A marker: the status says what markers are for.
  marker(entered: boolean): void;
}

// The words for a centre's two turns: the left button (Enter) takes the
// ring back, the right one (Shift+Enter) forward.
export function turnWords(sense: Sense): { back: string; forward: string } {
  switch (sense) {
    case 'clockwise': return { back: 'anticlockwise', forward: 'clockwise' };
    case 'anticlockwise': return { back: 'clockwise', forward: 'anticlockwise' };
    default: return { back: 'one way', forward: 'the other way' };
  }
}

const LongPressMs = 500;

export class BoardView {
  readonly F: number;
  private board: Board | null = null;
  private readonly inner: HTMLDivElement;
  private frames = new Map<string, HTMLElement>();
  private pieces = new Map<string, SVGSVGElement>();
  private buttons = new Map<string, HTMLButtonElement>();
  private lowered: HTMLElement[] = [];
  private selected: Centre | null = null;
  private glideFrame = 0;
  private glideDone: (() => void) | null = null;
  private scale = 1;

  constructor(private readonly host: HTMLElement, cellSize: number, private readonly events: ViewEvents) {
    this.F = cellSize;
    this.inner = document.createElement('div');
    this.inner.className = 'board-inner';
    host.append(this.inner);
  }

  get current(): Board | null {
    return this.board;
  }

  get selection(): Centre | null {
    return this.selected;
  }

  private cellOrigin(n: number): number {
    return this.F + (n - 1) * this.F;
  }

  private pieceOrigin(n: number): number {
    return this.cellOrigin(n) + Math.trunc((this.F - PictureSize) / 2);
  }

  centreOf(place: Place): Centre | undefined {
    return this.board?.centres.find((c) => c.row === place.row && c.col === place.col);
  }

  build(board: Board, description: string): void {
    this.stopGlide();
    this.board = board;
    this.frames.clear();
    this.pieces.clear();
    this.buttons.clear();
    this.lowered = [];
    const F = this.F;
    const width = (board.cols + 2) * F - 1;
    const height = (board.rows + 2) * F - 1;
    this.inner.replaceChildren();
    this.inner.style.width = `${width}px`;
    this.inner.style.height = `${height}px`;

    const grid = document.createElement('div');
    grid.setAttribute('role', 'grid');
    grid.setAttribute('aria-readonly', 'true');
    grid.setAttribute('aria-label', 'Board');
    grid.setAttribute('aria-rowcount', String(board.rows));
    grid.setAttribute('aria-colcount', String(board.cols));
    grid.className = 'grid';
    for (let r = 1; r <= board.rows; ++r) {
      const row = document.createElement('div');
      row.setAttribute('role', 'row');
      row.setAttribute('aria-rowindex', String(r));
      row.className = 'row';
      row.style.top = `${this.cellOrigin(r)}px`;
      for (const cell of board.cells.filter((c) => c.row === r)) {
        const frame = document.createElement('div');
        frame.setAttribute('role', 'gridcell');
        frame.setAttribute('aria-colindex', String(cell.col));
        frame.className = 'frame';
        frame.style.left = `${this.cellOrigin(cell.col)}px`;
        frame.style.width = frame.style.height = `${F - 1}px`;
        frame.dataset.place = key(cell);
        row.append(frame);
        this.frames.set(key(cell), frame);
      }
      grid.append(row);
    }

    const pieces = document.createElement('div');
    pieces.className = 'pieces';
    pieces.setAttribute('aria-hidden', 'true');
    for (const cell of board.cells) {
      const picture = newPicture('piece');
      pieces.append(picture);
      this.pieces.set(key(cell), picture);
    }

    const markers = document.createElement('div');
    markers.className = 'markers';
    const { top, bottom } = markerIndexes(board.pictures);
    const marker = (x: number, y: number, index: number) => {
      const m = document.createElement('div');
      m.className = 'marker';
      m.style.left = `${x}px`;
      m.style.top = `${y}px`;
      m.style.width = m.style.height = `${F - 1}px`;
      const picture = newPicture('marker-picture');
      show(picture, board.pictures, index);
      m.append(picture);
      m.addEventListener('pointerenter', () => this.events.marker(true));
      m.addEventListener('pointerleave', () => this.events.marker(false));
      markers.append(m);
    };
    for (let r = 1; r <= board.rows; ++r) {
      marker(0, this.cellOrigin(r), r - 1);
      marker((board.cols + 1) * F + 1, this.cellOrigin(r), r - 1);
    }
    for (let n = 1; n <= board.cols + 2; ++n) {
      marker((n - 1) * F, 0, top);
      marker((n - 1) * F, (board.rows + 1) * F + 1, bottom);
    }
    markers.setAttribute('aria-hidden', 'true');

    const rings = document.createElement('div');
    rings.className = 'rings';
    rings.setAttribute('role', 'group');
    rings.setAttribute('aria-label', 'Rings');
    rings.setAttribute('aria-description', description);
    for (const centre of board.centres) rings.append(this.makeButton(centre));

    this.inner.append(markers, grid, pieces, rings);
    if (!this.selected || !this.centreOf(this.selected)) this.selected = board.centres[0] ?? null;
    else this.selected = this.centreOf(this.selected) ?? null;
    this.markSelection();
    this.showPieces(board);
    this.fit();
  }

  private makeButton(centre: Centre): HTMLButtonElement {
    const F = this.F;
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'ring';
    b.style.left = `${F + centre.col * F - Math.ceil(ButtonSize / 2)}px`;
    b.style.top = `${F + centre.row * F - Math.ceil(ButtonSize / 2)}px`;
    b.tabIndex = -1;
    const words = turnWords(centre.sense);
    b.setAttribute('aria-label', `Ring at row ${centre.row}, column ${centre.col}`);
    b.setAttribute('aria-description',
      `Enter or a click turns it ${words.back}; Shift+Enter or a right click ${words.forward}`);
    b.setAttribute('aria-keyshortcuts', 'Enter Shift+Enter');
    b.dataset.place = key(centre);
    b.addEventListener('click', (e) => {
      // A click from the keyboard comes through keydown (Enter, Space).
      if (e.detail === 0) return;
      this.events.turn(centre, false);
    });
    b.addEventListener('contextmenu', (e) => {
      e.preventDefault();
      if (b.dataset.longPress === 'done') return;
      this.events.turn(centre, true);
    });
    b.addEventListener('pointerenter', () => this.events.hover(centre));
    b.addEventListener('pointerleave', () => this.events.hover(null));
    this.addTouch(b, centre);
    this.buttons.set(key(centre), b);
    return b;
  }

  // Touch: a tap turns as the left button does (the click that follows it);
  // a press held for half a second turns the other way, at once, and the
  // click that would follow is dropped.
  private addTouch(b: HTMLButtonElement, centre: Centre): void {
    let timer = 0;
    const cancel = () => {
      if (timer) window.clearTimeout(timer);
      timer = 0;
    };
    b.addEventListener('touchstart', () => {
      cancel();
      b.dataset.longPress = '';
      timer = window.setTimeout(() => {
        timer = 0;
        b.dataset.longPress = 'done';
        navigator.vibrate?.(20);
        this.events.turn(centre, true);
      }, LongPressMs);
    }, { passive: true });
    b.addEventListener('touchmove', cancel, { passive: true });
    b.addEventListener('touchcancel', cancel);
    b.addEventListener('touchend', (e) => {
      const long = b.dataset.longPress === 'done';
      cancel();
      if (long) {
        // No click (and no second turn) after a long press.
        e.preventDefault();
        window.setTimeout(() => { b.dataset.longPress = ''; }, 400);
      }
    });
  }

  // Every picture on its cell as the board says now; no glide.
  showPieces(board: Board): void {
    this.stopGlide();
    this.board = { ...board, centres: this.board?.centres ?? board.centres };
    for (const cell of board.cells) {
      const picture = this.pieces.get(key(cell));
      const frame = this.frames.get(key(cell));
      if (!picture || !frame) continue;
      if (cell.picture < 0) {
        picture.style.display = 'none';
        frame.setAttribute('aria-label', `Row ${cell.row}, column ${cell.col}: empty`);
        continue;
      }
      picture.style.display = '';
      show(picture, board.pictures, cell.picture);
      picture.style.transform = `translate(${this.pieceOrigin(cell.col)}px, ${this.pieceOrigin(cell.row)}px)`;
      frame.setAttribute('aria-label',
        `Row ${cell.row}, column ${cell.col}: ${pictureName(board.pictures, cell.picture)}`);
    }
  }

  // The ring of `turn` has turned in `board`: its pieces glide from where
  // they stood to their new cells along `passes(pieces)`, one pass every
  // `pauseMs`, and `done` runs once they stand there. Without motion (the
  // player asked for less) they stand there at once.
  glide(board: Board, turn: Turn, pauseMs: number, reduced: boolean,
    passes: (pieces: number[][]) => number[][][], done: () => void): void {
    this.showPieces(board);
    const centre = this.centreOf(turn);
    if (!centre || reduced) {
      done();
      return;
    }
    const ring = centre.ring;
    const n = ring.length;
    const moving = ring.map((p) => this.pieces.get(key(p))!);
    // After a forward turn ring[j] holds what ring[j-1] held; after a
    // backward one what ring[j+1] held.
    const pieces = ring.map((p, j) => {
      const from = ring[(j + (turn.advance ? n - 1 : 1)) % n];
      return [this.pieceOrigin(from.col), this.pieceOrigin(from.row), this.pieceOrigin(p.col), this.pieceOrigin(p.row)];
    });
    const steps = passes(pieces);
    const place = (at: number[][]) =>
      at.forEach(([x, y], j) => { moving[j].style.transform = `translate(${x}px, ${y}px)`; });
    place(pieces.map(([x, y]) => [x, y]));
    this.glideDone = done;
    const start = performance.now();
    const tick = (now: number) => {
      // The first pass at once, one more after every pause.
      const due = Math.min(steps.length, Math.floor((now - start) / Math.max(1, pauseMs)) + 1);
      if (due > 0) place(steps[due - 1]);
      if (due >= steps.length) {
        this.glideFrame = 0;
        this.finishGlide();
        return;
      }
      this.glideFrame = requestAnimationFrame(tick);
    };
    this.glideFrame = requestAnimationFrame(tick);
  }

  get gliding(): boolean {
    return this.glideDone !== null;
  }

  // Ends a glide under way with every piece on its cell; runs its `done`.
  finishGlide(): void {
    const done = this.glideDone;
    this.stopGlide();
    done?.();
  }

  private stopGlide(): void {
    if (this.glideFrame) cancelAnimationFrame(this.glideFrame);
    this.glideFrame = 0;
    if (this.glideDone && this.board) {
      this.glideDone = null;
      for (const cell of this.board.cells) {
        const picture = this.pieces.get(key(cell));
        if (picture) picture.style.transform = `translate(${this.pieceOrigin(cell.col)}px, ${this.pieceOrigin(cell.row)}px)`;
      }
    }
    this.glideDone = null;
  }

  // The frames of the centre's ring drawn lowered (none for null).
  lowerRing(centre: Centre | null): void {
    for (const f of this.lowered) f.classList.remove('lowered');
    this.lowered = [];
    if (!centre) return;
    for (const p of centre.ring) {
      const f = this.frames.get(key(p));
      if (f) {
        f.classList.add('lowered');
        this.lowered.push(f);
      }
    }
  }

  // The ring button the keys play; it alone is in the Tab order.
  select(centre: Centre, focus: boolean): void {
    this.selected = centre;
    this.markSelection();
    if (focus) this.buttonOf(centre)?.focus();
  }

  buttonOf(place: Place): HTMLButtonElement | undefined {
    return this.buttons.get(key(place));
  }

  private markSelection(): void {
    for (const [k, b] of this.buttons) {
      const on = this.selected !== null && k === key(this.selected);
      b.tabIndex = on ? 0 : -1;
      b.classList.toggle('selected', on);
    }
  }

  // The nearest centre from the selection in the arrow's direction.
  neighbour(dr: number, dc: number): Centre | null {
    const from = this.selected;
    if (!this.board || !from) return this.board?.centres[0] ?? null;
    let best: Centre | null = null;
    let bestScore = Infinity;
    for (const c of this.board.centres) {
      const along = dr !== 0 ? (c.row - from.row) * dr : (c.col - from.col) * dc;
      const across = dr !== 0 ? Math.abs(c.col - from.col) : Math.abs(c.row - from.row);
      if (along <= 0) continue;
      const score = along * 100 + across;
      if (score < bestScore) {
        bestScore = score;
        best = c;
      }
    }
    return best;
  }

  // A button showing which way a move on show turns (null: none shown).
  showMove(turn: Turn | null): void {
    for (const b of this.buttons.values()) b.classList.remove('show-left', 'show-right');
    if (turn) this.buttonOf(turn)?.classList.add(turn.advance ? 'show-right' : 'show-left');
  }

  // The board as large as the page's width allows, up to twice its size.
  fit(): void {
    if (!this.board) return;
    const width = (this.board.cols + 2) * this.F - 1;
    const height = (this.board.rows + 2) * this.F - 1;
    const room = Math.max(160, this.host.parentElement!.clientWidth - 16);
    const tall = Math.max(160, window.innerHeight - 150);
    this.scale = Math.max(0.5, Math.min(2, room / width, tall / height));
    this.inner.style.transform = `scale(${this.scale})`;
    this.host.style.width = `${Math.ceil(width * this.scale)}px`;
    this.host.style.height = `${Math.ceil(height * this.scale)}px`;
  }
}
