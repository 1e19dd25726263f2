// Gyrandel in a page: shows what the game's session reports and forwards
// what the player does, as the desktop window does. Every rule, text and
// file format comes from the core (the module built from the same sources
// as the desktop game); each handler here is short on purpose.
import './gyre';
import type { Centre, Gyre, PuzzleRecord, Report, Session, SessionEvent, StorageNotice, Turn } from './gyre';
import { PageStorage, holdSlot, slotsHeldElsewhere, whileClaiming } from './storage';
import { takePresses } from './clickaway';
import { MenuBar } from './menubar';
import type { Menu, MenuEntry } from './menubar';
import { iconUrl } from './pictures';
import { SolverClient } from './solver';
import { BoardView } from './view';

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

// Runs `run` once the next frame has been painted (or after a second, for a
// tab in the background, which paints none).
function afterNextPaint(run: () => void): void {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    run();
  };
  requestAnimationFrame(() => window.setTimeout(once, 0));
  window.setTimeout(once, 1000);
}

// A menu caption without its "&" mark of the desktop's access key.
const caption = (text: string) => text.replace(/&(.)/g, '$1');
const puzzleItem = (kind: number, level: number) => `puzzle-${kind}-${level}`;
const sameTurn = (a: Turn | null | undefined, b: Turn | null | undefined) =>
  !!a && !!b && a.row === b.row && a.col === b.col && a.advance === b.advance;

class Page {
  private readonly view: BoardView;
  private readonly solver = new SolverClient();
  private menu!: MenuBar;
  private step = 4;
  private pauseMs = 12;
  private reportPending = false;
  private byKeys = false;
  private shown: Turn | null = null;
  private sayTurn = 0;
  private readonly reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

  constructor(private readonly gyre: Gyre, private readonly session: Session) {
    this.view = new BoardView($('board'), session.setting('FISHSIZE') || 36, {
      turn: (centre, advance) => this.turnByPointer(centre, advance),
      hover: (centre) => this.hover(centre),
      marker: (entered) => this.setStatus(entered ? this.text('ASSTEXT') : this.text('DEFAHINT')),
    });
    this.readSpeed();
  }

  text(name: string): string {
    return this.gyre.text(name);
  }

  // ------------------------------------------------------------ the session

  // Runs a call on the session (a gliding turn lands first, as every call
  // of the session would land it) and shows what it reported.
  act<T>(call: () => T): T {
    if (this.view.gliding) this.view.finishGlide();
    const result = call();
    this.drain();
    return result;
  }

  drain(): void {
    for (const event of this.session.takeEvents()) this.show(event);
    if (this.reportPending && !this.view.gliding) {
      this.reportPending = false;
      // As on the desktop, the report comes a moment after its turn.
      window.setTimeout(() => this.showReport(), 100);
    }
  }

  private show(event: SessionEvent): void {
    switch (event.type) {
      case 'boardReplaced':
        this.boardReplaced();
        break;
      case 'turnStarted':
        this.glide(event.turn!);
        break;
      case 'turnLanded':
        this.view.showPieces(this.session.board());
        if (event.line) this.say(event.line);
        break;
      case 'positionReset':
        this.view.showPieces(this.session.board());
        if (event.line) this.say(event.line);
        break;
      case 'stateChanged':
        this.showState();
        break;
      case 'reportDue':
        this.reportPending = true;
        break;
      case 'storageChanged':
        this.showStorageNotices();
        break;
      default:
        break;
    }
  }

  private boardReplaced(): void {
    const board = this.session.board();
    this.view.build(board, this.text('BOARDDESCTXT'));
    this.showMove(null);
    const state = this.session.state();
    $('caption').textContent = `${this.text('PRODUCT')} [${this.puzzleCaption(board.kind, board.level)}]`;
    this.menu.check(puzzleItem(board.kind, board.level));
    const address = state.playing && state.number ? `#${state.number}` : location.pathname + location.search;
    // Only when it changes: the browser's work for it is not free, and the
    // first board usually came from this very address.
    const now = state.playing && state.number ? location.hash : location.pathname + location.search + location.hash;
    if (now !== address) history.replaceState(null, '', address);
    this.say(this.session.boardLine());
    if (state.playing && state.par === null) this.askPar();
  }

  private glide(turn: Turn): void {
    this.view.lowerRing(this.view.centreOf(turn) ?? null);
    this.view.glide(this.session.board(), turn, this.pauseMs, this.reducedMotion.matches,
      (pieces) => this.gyre.glidePasses(pieces, this.step),
      () => window.setTimeout(() => this.landed(), 0));
  }

  private landed(): void {
    this.view.lowerRing(null);
    this.session.land();
    this.drain();
    if (this.session.state().solving) void this.solveStep();
  }

  // ------------------------------------------------------------- the player

  turnByPointer(centre: Centre, advance: boolean): void {
    this.byKeys = false;
    this.view.select(centre, false);
    this.turn(centre, advance);
  }

  turn(centre: Centre, advance: boolean): void {
    this.showMove(null);
    this.act(() => this.session.turn(centre.row, centre.col, advance));
  }

  private hover(centre: Centre | null): void {
    const idle = this.session.idle();
    this.setStatus(centre ? this.text('TURNTEXT') : this.text('DEFAHINT'));
    if (!this.view.gliding) this.view.lowerRing(centre && !idle ? centre : null);
  }

  undo(): void {
    this.act(() => this.session.undo());
  }

  redo(): void {
    this.act(() => this.session.redo());
  }

  restart(): void {
    this.act(() => this.session.restart());
  }

  async newGame(): Promise<void> {
    if (!(await this.confirmAbandon())) return;
    this.act(() => this.session.newBoardAs(0, 0, true, false));
  }

  async choosePuzzle(kind: number, level: number): Promise<void> {
    if (!(await this.confirmAbandon())) return;
    this.act(() => this.session.newBoardAs(kind, level, false, true));
    this.session.setSetting('LASTPUZZLE', kind);
    this.session.setSetting('LASTLEVEL', level);
  }

  // A game number typed, pasted or in the address. Answers the reason it
  // was refused, "" when the game is on the board.
  async openNumber(text: string, ask = true): Promise<string> {
    if (text.trim() === this.session.number()) return '';
    if (ask && !(await this.confirmAbandon())) return '';
    const outcome = this.act(() => this.session.newGame(text));
    return outcome.ok ? '' : outcome.message || this.text('NUMBADTXT').replace('%1', text);
  }

  async openFile(file: File): Promise<void> {
    const text = await file.text();
    if (!(await this.confirmAbandon())) return;
    const outcome = this.act(() => this.session.load(text));
    if (!outcome.ok)
      await this.message(this.text('MESSAGETTL'), [this.text('OPENFAILTXT').replace('%1', file.name), outcome.message], 'message_info');
  }

  save(): void {
    const text = this.act(() => this.session.save());
    const number = this.session.number();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'application/octet-stream' }));
    link.download = `${this.text('GAMEFILENAME')}${number ? ' ' + number : ''}.gyrandel`;
    document.body.append(link);
    link.click();
    link.remove();
    window.setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  private async confirmAbandon(): Promise<boolean> {
    if (!this.session.state().playing) return true;
    return this.message(this.text('CONFIRMTTL'), this.text('NEWGAMETXT').split('~'), 'message_question', true);
  }

  // ------------------------------------------------------------- the solver

  private askPar(): void {
    const serial = this.session.gameSerial();
    const start = this.session.startPosition();
    if (!start) return;
    // The par is wanted at the win, not before: the worker starts once the
    // board is on the screen, so that loading it never delays the board.
    afterNextPaint(() =>
      void this.solver.par(start).then((par) => {
        if (par !== null) this.act(() => this.session.offerPar(serial, par));
      }));
  }

  // Asks the worker for a plan while the session wants one: its quick
  // answer first, the better one when it comes.
  private async ensurePlan(): Promise<void> {
    if (!this.session.wantsPlan()) return;
    const generation = this.session.generation();
    const position = this.session.position();
    if (!position) return;
    this.setStatus(this.text('THINKTXT'));
    const quick = await this.solver.solveQuickly(position);
    if (quick) this.session.offerPlan(generation, quick);
    void this.solver.solve(position).then((best) => {
      if (!best) return;
      const before = this.session.nextPlannedTurn();
      this.session.offerPlan(generation, best);
      // A shorter way may begin with another turn: the move on show follows.
      const after = this.session.nextPlannedTurn();
      if (this.shown && after && !sameTurn(after, before)) this.presentMove(after);
    });
  }

  async showAMove(): Promise<void> {
    if (!this.session.state().playing || this.session.state().solving) return;
    this.act(() => this.session.noteHelp());
    await this.ensurePlan();
    const turn = this.session.nextPlannedTurn();
    this.showMove(turn);
    if (turn) this.presentMove(turn);
  }

  // The move on show: its ring marked, lowered and chosen, its status text
  // and its line said.
  private presentMove(turn: Turn): void {
    this.showMove(turn);
    const centre = this.view.centreOf(turn);
    if (centre) {
      this.view.select(centre, this.byKeys);
      this.view.lowerRing(centre);
    }
    const status = this.text(this.byKeys ? (turn.advance ? 'SHOWRIGHTKEYTXT' : 'SHOWLEFTKEYTXT')
      : turn.advance ? 'SHOWRIGHTTXT' : 'SHOWLEFTTXT');
    this.setStatus(status);
    this.say(this.session.shownMoveLine(status, turn.row, turn.col));
  }

  private showMove(turn: Turn | null): void {
    this.shown = turn;
    this.view.showMove(turn);
  }

  async solve(): Promise<void> {
    this.showMove(null);
    if (!this.act(() => this.session.startSolving())) return;
    this.setStatus(this.text('SOLVINGTXT'));
    await this.solveStep();
  }

  private async solveStep(): Promise<void> {
    if (this.view.gliding || !this.session.state().solving) return;
    await this.ensurePlan();
    if (!this.session.state().solving || this.view.gliding) return;
    const turn = this.session.nextPlannedTurn();
    if (!turn) {
      this.act(() => this.session.stopSolving());
      return;
    }
    this.act(() => this.session.solverTurn(turn.row, turn.col, turn.advance));
  }

  stopSolving(): void {
    if (this.session.state().solving) this.act(() => this.session.stopSolving());
  }

  // --------------------------------------------------------------- showing

  private puzzleCaption(kind: number, level: number): string {
    for (const group of this.gyre.puzzleMenu())
      for (const p of group.puzzles) if (p.kind === kind && p.level === level) return p.caption;
    return '';
  }

  showState(): void {
    this.showFigures();
    const state = this.session.state();
    const enable = (id: string, on: boolean) => this.menu.enable(id, on);
    enable('undo', state.canUndo);
    enable('redo', state.canRedo);
    enable('restart', state.canRestart);
    enable('showmove', state.playing && !state.solving);
    enable('solve', state.playing && !state.solving);
    enable('save', state.playing);
    document.body.classList.toggle('idle', state.idle);
    // A move on show stays on show, with its text, while it is still the
    // plan's next turn: a par or a clock tick coming in changes nothing.
    if (this.shown && !sameTurn(this.session.nextPlannedTurn(), this.shown)) this.showMove(null);
    if (!this.shown) this.setStatus(state.solving ? this.text('SOLVINGTXT') : this.text('DEFAHINT'));
  }

  // The move count, the clock, the par and the game's number.
  showFigures(): void {
    const state = this.session.state();
    $('moves').textContent = String(state.moveCount);
    const seconds = Math.floor(state.playingTime / 1000);
    $('clock').textContent = `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
    $('par').textContent = state.par === null ? '–' : String(state.par);
    $('number').textContent = state.number || '–';
  }

  // The status text; while no game is on, how to start one instead.
  setStatus(text: string): void {
    $('status').textContent = this.session.idle() ? this.text('NEWGAMHINT') : text;
  }

  // A line for a screen reader: two live regions take turns, so that the
  // same line said twice is said twice.
  say(line: string): void {
    if (!line) return;
    const regions = [$('say-a'), $('say-b')];
    const now = regions[this.sayTurn];
    this.sayTurn = 1 - this.sayTurn;
    regions[this.sayTurn].textContent = '';
    now.textContent = line;
  }

  private async showReport(): Promise<void> {
    if (this.session.dueReport() === 'none') return;
    const report: Report = this.session.takeReport();
    this.session.pauseClock(true);
    if (report.kind === 'success') {
      const lines = [...this.text('SUCCESSTXT').split('~'), report.line ?? ''];
      this.say(lines.join(' '));
      await this.message(this.text('MESSAGETTL'), lines, 'message_gift');
    } else if (report.kind === 'solved') {
      const lines = this.text('SOLVEDTXT').split('~');
      this.say(lines.join(' '));
      await this.message(this.text('MESSAGETTL'), lines, 'message_info');
    } else if (report.kind === 'hint') {
      const lines = this.text('HINTTTL').split('~');
      this.say(lines.join(' '));
      await this.message(this.text('IDEAMSGTTL'), lines, 'message_idea');
    }
    this.session.pauseClock(false);
    this.act(() => this.session.reportClosed());
  }

  private showStorageNotices(): void {
    for (const notice of this.session.takeStorageNotices()) this.tellNotKept(notice);
  }

  // What is not kept, and why: on the page and to a screen reader.
  private tellNotKept(notice: StorageNotice): void {
    const name = notice.part === 'records' ? 'RECFAILTXT' : notice.part === 'settings' ? 'SETFAILTXT'
      : notice.part === 'putAside' ? 'PUTASIDETXT' : 'KEEPFAILTXT';
    const line = this.text(name).replace('%1', notice.reason).replace('%2', notice.file);
    $('notice').textContent = line;
    this.say(line);
  }

  // The program's message: a title, its lines and an icon; OK, or Yes and
  // No for a question. Answers true for OK or Yes.
  message(title: string, lines: string[], icon: string, question = false): Promise<boolean> {
    const dialog = $<HTMLDialogElement>('message');
    $('message-title').textContent = title;
    ($('message-icon') as HTMLImageElement).src = iconUrl(icon);
    $('message-text').replaceChildren(...lines.filter((l) => l).map((l) => {
      const p = document.createElement('p');
      p.textContent = l;
      return p;
    }));
    $('message-yes').textContent = caption(this.text(question ? 'YESTTL' : 'OKTTL'));
    $('message-no').textContent = caption(this.text('NOTTL'));
    $('message-no').hidden = !question;
    // Read whole when it opens, as the desktop's message is.
    dialog.setAttribute('role', 'alertdialog');
    return this.modal(dialog).then((answer) => answer === 'yes');
  }

  // Shows a dialog until it closes; the clock stands still meanwhile.
  modal(dialog: HTMLDialogElement): Promise<string> {
    const focus = document.activeElement as HTMLElement | null;
    this.session.pauseClock(true);
    dialog.returnValue = '';
    dialog.showModal();
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => {
        // A question asked over another dialog leaves the clock stopped.
        if (!document.querySelector('dialog[open]')) this.session.pauseClock(false);
        focus?.focus();
        resolve(dialog.returnValue);
      }, { once: true });
    });
  }

  // ----------------------------------------------------------------- options

  private readSpeed(): void {
    this.step = this.session.setting('DELTAMOVE');
    this.pauseMs = this.session.setting('SMOOTH');
  }

  async options(): Promise<void> {
    const step = $<HTMLInputElement>('opt-step');
    const pause = $<HTMLInputElement>('opt-pause');
    const hint = $<HTMLInputElement>('opt-hint');
    step.value = String(this.session.setting('DELTAMOVE'));
    pause.value = String(this.session.setting('SMOOTH'));
    hint.checked = this.session.setting('HINTENABLED') !== 0;
    if ((await this.modal($<HTMLDialogElement>('options'))) !== 'ok') return;
    this.session.setSetting('DELTAMOVE', Number(step.value));
    this.session.setSetting('SMOOTH', Number(pause.value));
    this.session.setSetting('HINTENABLED', hint.checked ? 1 : 0);
    this.readSpeed();
  }

  // ------------------------------------------------------------------- keys

  key(e: KeyboardEvent): void {
    if (document.querySelector('dialog[open]') || this.menu.isOpen) return;
    const target = e.target as HTMLElement;
    if (target.closest('input, select, textarea')) return;
    const ctrl = e.ctrlKey || e.metaKey;
    const k = e.key;
    const handled = (run: () => unknown) => {
      e.preventDefault();
      run();
    };
    if (k === 'F2') return handled(() => this.newGame());
    if (k === 'F1') return handled(() => this.help());
    if (ctrl && (k === 'z' || k === 'Z') && !e.shiftKey) return handled(() => this.undo());
    if (ctrl && (k === 'y' || k === 'Y' || ((k === 'z' || k === 'Z') && e.shiftKey))) return handled(() => this.redo());
    if (ctrl && (k === 's' || k === 'S')) return handled(() => this.save());
    if (ctrl && (k === 'o' || k === 'O')) return handled(() => $('openfile').click());
    if (ctrl || e.altKey) return;
    if ((k === 'h' || k === 'H') && !e.shiftKey) {
      this.byKeys = true;
      return handled(() => this.showAMove());
    }
    const arrows: Record<string, [number, number]> = {
      ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1],
    };
    const onBoard = target === document.body || target.classList.contains('ring') || target.closest('#board');
    if (!onBoard) return;
    if (k in arrows) {
      this.byKeys = true;
      return handled(() => this.moveSelection(...arrows[k]));
    }
    if (k === 'Enter' || k === ' ') {
      this.byKeys = true;
      return handled(() => {
        const centre = this.view.selection;
        if (!centre) return;
        this.view.select(centre, true);
        this.turn(centre, e.shiftKey);
      });
    }
  }

  // The first arrow of a game shows the selection where it is; later ones
  // move it.
  private moveSelection(dr: number, dc: number): void {
    const current = this.view.selection;
    const focused = document.activeElement?.classList.contains('ring');
    const next = !focused && current ? current : this.view.neighbour(dr, dc);
    if (!next) return;
    this.view.select(next, true);
    this.view.lowerRing(this.session.idle() ? null : next);
    this.setStatus(this.text('TURNTEXT'));
  }

  // ------------------------------------------------------------ help, about

  async help(): Promise<void> {
    const body = $('help-text');
    if (!body.dataset.loaded) {
      const response = await fetch('help.html');
      body.innerHTML = await response.text();
      body.dataset.loaded = '1';
    }
    await this.modal($<HTMLDialogElement>('help'));
  }

  async records(): Promise<void> {
    this.fillRecords();
    const closed = this.modal($<HTMLDialogElement>('records'));
    // The puzzle on the board in sight, as the desktop's list shows it.
    $('records-table').querySelector('tr.current')?.scrollIntoView({ block: 'nearest' });
    await closed;
  }

  // Every puzzle's record in the puzzle menu's groups, each group a row
  // group under its name, as the desktop's table; the puzzle on the board
  // is marked.
  private fillRecords(): void {
    const board = this.session.board();
    const records = new Map(this.session.records().map((r) => [`${r.kind},${r.level}`, r]));
    const row = (r: PuzzleRecord) => {
      const tr = document.createElement('tr');
      const current = r.kind === board.kind && r.level === board.level;
      tr.classList.toggle('current', current);
      const name = this.puzzleCaption(r.kind, r.level) + (current ? ` (${this.text('RECCURRENTTXT')})` : '');
      const moves = r.moves ? String(r.moves) : '–';
      for (const [i, cell] of [name, String(r.won), moves, r.movesPar ? String(r.movesPar) : '–', r.time || '–'].entries()) {
        const td = document.createElement(i === 0 ? 'th' : 'td');
        if (i === 0) td.setAttribute('scope', 'row');
        td.textContent = cell;
        tr.append(td);
      }
      return tr;
    };
    const table = $<HTMLTableElement>('records-table');
    for (const old of [...table.tBodies]) old.remove();
    for (const { group, puzzles } of this.gyre.puzzleMenu()) {
      const body = table.createTBody();
      const head = body.insertRow();
      head.className = 'group';
      const name = document.createElement('th');
      name.scope = 'rowgroup';
      name.colSpan = 5;
      name.textContent = group;
      head.append(name);
      for (const p of puzzles) {
        const r = records.get(`${p.kind},${p.level}`);
        if (r) body.append(row(r));
      }
    }
  }

  // Asked first, as the desktop's Records dialog asks; the table shows the
  // records cleared.
  private async clearRecords(): Promise<void> {
    if (!(await this.message(this.text('CONFIRMTTL'), this.text('CLEARRECTXT').split('~'), 'message_question', true))) return;
    const why = this.session.clearRecords();
    if (why) this.tellNotKept({ part: 'records', reason: why, file: '' });
    this.fillRecords();
  }

  async about(): Promise<void> {
    await this.modal($<HTMLDialogElement>('about'));
  }

  // --------------------------------------------------------------- set-up

  captions(): void {
    document.querySelectorAll<HTMLElement>('[data-text]').forEach((el) => {
      el.textContent = caption(this.text(el.dataset.text!));
    });
    document.querySelectorAll<HTMLElement>('[data-title]').forEach((el) => {
      el.title = caption(this.text(el.dataset.title!));
    });
    this.menu = new MenuBar(this.text('PRODUCT'), this.menus());
    $('menus').replaceChildren(this.menu.element);
    $('about-product').textContent = this.text('PRODUCT');
    $('about-version').textContent = `${this.text('VERSIONID')} ${this.text('VERNUM')}, ${this.text('VERDATE')}`;
    $('about-author').textContent = `${this.text('AUTHORID')}: ${this.text('AUTHOR')}`;
    const home = $<HTMLAnchorElement>('about-home');
    home.href = home.textContent = this.text('HOMEPAGE');
    const mail = $<HTMLAnchorElement>('about-mail');
    mail.textContent = this.text('EMAIL');
    mail.href = `mailto:${this.text('EMAIL')}`;
  }

  // The desktop window's menus, in its order, with its shortcut texts. A
  // page cannot close its own tab, so the desktop's Exit has no place here.
  private menus(): Menu[] {
    const item = (id: string, name: string, run: () => unknown, keys?: string): MenuEntry => ({ id, text: this.text(name), run, keys });
    return [
      { id: 'menu-game', text: this.text('GAMEITM'), entries: [
        item('newgame', 'NEWGAMEITM', () => this.newGame(), 'F2'),
        item('undo', 'UNDOITM', () => this.undo(), 'Ctrl+Z'),
        item('redo', 'REDOITM', () => this.redo(), 'Ctrl+Shift+Z'),
        item('showmove', 'SHOWMOVEITM', () => { this.byKeys = false; return this.showAMove(); }, 'H'),
        item('solve', 'SOLVEITM', () => this.solve()),
        item('restart', 'RESTARTITM', () => this.restart()),
        item('numberbtn', 'GAMENUMITM', () => this.askNumber()),
        item('save', 'SAVEGAMEITM', () => this.save(), 'Ctrl+S'),
        item('open', 'OPENGAMEITM', () => $('openfile').click(), 'Ctrl+O'),
        item('recordsbtn', 'RECORDSITM', () => this.records()),
        { id: 'selectgame', text: this.text('SELGAMEITM'), entries: this.puzzleEntries() },
        'separator',
        item('optionsbtn', 'OPTIONSITM', () => this.options()),
      ] },
      { id: 'menu-help', text: this.text('HLPITM'), entries: [
        item('helpbtn', 'HLPCNTITM', () => this.help(), 'F1'),
        'separator',
        item('aboutbtn', 'ABOUTITM', () => this.about()),
      ] },
    ];
  }

  // The puzzles in the desktop's groups: a submenu each, or sections
  // between separators; within a group a separator where the kind changes.
  private puzzleEntries(): MenuEntry[] {
    const grouped = this.gyre.groupedPuzzleMenu();
    const entries: MenuEntry[] = [];
    for (const [g, group] of this.gyre.puzzleMenu().entries()) {
      const puzzles: MenuEntry[] = [];
      for (const [i, p] of group.puzzles.entries()) {
        if (i > 0 && p.kind !== group.puzzles[i - 1].kind) puzzles.push('separator');
        puzzles.push({ id: puzzleItem(p.kind, p.level), text: p.caption, radio: true, run: () => this.choosePuzzle(p.kind, p.level) });
      }
      if (grouped) entries.push({ id: `puzzles-${g + 1}`, text: group.group, entries: puzzles });
      else entries.push(...(g > 0 ? ['separator' as const] : []), ...puzzles);
    }
    return entries;
  }

  wire(): void {
    $('records-clear').addEventListener('click', () => void this.clearRecords());
    $<HTMLInputElement>('openfile').addEventListener('change', (e) => {
      const input = e.target as HTMLInputElement;
      const file = input.files?.[0];
      input.value = '';
      if (file) void this.openFile(file);
    });
    // Any key but a modifier alone stops the computer solving, as a click
    // does; the key then does its own work on the settled board (an arrow
    // shows the selection, Ctrl+Z takes back the solver's last turn).
    document.addEventListener('keydown', (e) => {
      if (!['Shift', 'Control', 'Alt', 'AltGraph', 'Meta'].includes(e.key)) this.stopSolving();
    }, true);
    document.addEventListener('keydown', (e) => this.key(e));
    // A click while the computer solves only stops it, as on the desktop.
    takePresses(() => this.session.state().solving, () => this.stopSolving());
    document.addEventListener('dragover', (e) => e.preventDefault());
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      const file = e.dataTransfer?.files[0];
      if (file) void this.openFile(file);
    });
    window.addEventListener('hashchange', () => void this.fromAddress(true));
    window.addEventListener('resize', () => this.view.fit());
    document.addEventListener('visibilitychange', () => this.session.pauseClock(document.hidden));
    window.addEventListener('pagehide', () => this.session.leave(false));
    window.setInterval(() => {
      if (!this.session.idle()) this.showFigures();
    }, 1000);
    for (const dialog of document.querySelectorAll('dialog'))
      dialog.addEventListener('click', (e) => {
        const button = (e.target as HTMLElement).closest('button[value]') as HTMLButtonElement | null;
        if (button) (dialog as HTMLDialogElement).close(button.value);
      });
  }

  private async askNumber(): Promise<void> {
    const dialog = $<HTMLDialogElement>('numberdlg');
    const field = $<HTMLInputElement>('number-field');
    const fault = $('number-fault');
    field.value = this.session.number();
    fault.textContent = '';
    for (;;) {
      if ((await this.modal(dialog)) !== 'ok') return;
      const why = await this.openNumber(field.value);
      if (!why) return;
      fault.textContent = why;
    }
  }

  // The game number in the address, if there is one: the game it lays out.
  async fromAddress(ask: boolean): Promise<boolean> {
    const text = decodeURIComponent(location.hash.slice(1)).trim();
    if (!text) return false;
    const why = await this.openNumber(text, ask);
    if (why) {
      $('notice').textContent = why;
      this.say(why);
    }
    return !why;
  }
}

async function main(): Promise<void> {
  const ready = createGyrandel();
  const storage = new PageStorage();
  let gyre!: Gyre;
  let session!: Session;
  let broughtBack = false;
  // One tab at a time takes its slot for the game in progress, and holds it
  // with a Web Lock as long as it lives. The locks are asked for while the
  // module is still being made.
  await whileClaiming(async () => {
    const held = await slotsHeldElsewhere();
    gyre = await ready;
    // Marks for the speed benchmark: the module ready, the session's slot
    // taken, the first board drawn.
    performance.mark('gyrandel-module');
    storage.setHeldElsewhere(held);
    session = new gyre.Session(storage);
    broughtBack = session.bringBack();
    await holdSlot(session.slot());
  });
  performance.mark('gyrandel-session');
  const page = new Page(gyre, session);
  page.captions();
  page.wire();
  // The game brought back is shown first; the address may name another.
  page.drain();
  const fromAddress = await page.fromAddress(false);
  if (!fromAddress && !broughtBack) {
    const kind = session.setting('LASTPUZZLE') || 1;
    const level = session.setting('LASTLEVEL') || 1;
    page.act(() => session.newBoardAs(kind, level, false, true));
  }
  page.showState();
  document.body.classList.add('ready');
  performance.mark('gyrandel-board');
  // Tests and the benchmark read when the first board was on the screen:
  // the frame after this one has been painted.
  const shown = { page, session, gyre, firstBoard: NaN };
  (window as unknown as { gyrandel: unknown }).gyrandel = shown;
  afterNextPaint(() => {
    shown.firstBoard = performance.now();
  });
  if ('serviceWorker' in navigator && location.protocol.startsWith('http'))
    void navigator.serviceWorker.register('sw.js');
}

void main();
