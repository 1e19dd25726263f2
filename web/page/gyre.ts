// The bridge to the game's core (web/bridge/README.md) as the page sees it:
// the module's values typed, and nothing else. Every rule stays in the core.

export interface Turn {
  row: number;
  col: number;
  advance: boolean;
}

export interface Place {
  row: number;
  col: number;
}

export interface Cell extends Place {
  colour: number;
  picture: number;
}

export type Sense = 'clockwise' | 'anticlockwise' | 'neither';

export interface Centre extends Place {
  ring: Place[];
  sense: Sense;
}

export interface Board {
  kind: number;
  level: number;
  rows: number;
  cols: number;
  pictures: number;
  cells: Cell[];
  centres: Centre[];
}

export interface State {
  moveCount: number;
  idle: boolean;
  playing: boolean;
  solved: boolean;
  turning: boolean;
  canUndo: boolean;
  canRedo: boolean;
  canRestart: boolean;
  solving: boolean;
  helped: boolean;
  number: string;
  playingTime: number;
  par: number | null;
  dueReport: ReportKind;
}

export type ReportKind = 'none' | 'success' | 'solved' | 'hint';

export interface Report {
  kind: ReportKind;
  moves?: number;
  par?: number | null;
  timeMs?: number;
  time?: string;
  helped?: boolean;
  newRecord?: boolean;
  line?: string;
}

export interface PuzzleRecord {
  kind: number;
  level: number;
  won: number;
  moves: number;
  movesPar: number;
  timeMs: number;
  time: string;
}

export type Cause = 'made' | 'undone' | 'redone' | 'solver' | 'restarted';

export interface SessionEvent {
  type:
    | 'boardLeaving'
    | 'boardReplaced'
    | 'turnStarted'
    | 'turnLanded'
    | 'positionReset'
    | 'stateChanged'
    | 'reportDue'
    | 'gameChanged'
    | 'storageChanged';
  turn?: Turn;
  cause?: Cause;
  // A landed turn's or a reset's spoken line, the desktop's words.
  line?: string;
}

export interface Outcome {
  ok: boolean;
  fault: string;
  message: string;
}

export interface StorageNotice {
  part: 'records' | 'settings' | 'game' | 'putAside';
  reason: string;
  file: string;
}

export interface Position {
  rows: number;
  cols: number;
  colours: number[];
  rings: { row: number; col: number; cells: number[] }[];
}

export interface Storage {
  get(key: string): string | null;
  set(key: string, text: string): string | undefined;
  remove(key: string): void;
  heldElsewhere?(): number[];
}

export interface Session {
  newBoard(kind: number, level: number): void;
  newBoardAs(kind: number, level: number, scramble: boolean, newPictures: boolean): void;
  newGame(text: string): Outcome;
  load(text: string): Outcome;
  save(): string;
  bringBack(): boolean;
  leave(abandoned: boolean): void;
  board(): Board;
  state(): State;
  moveCount(): number;
  idle(): boolean;
  solved(): boolean;
  number(): string;
  generation(): number;
  gameSerial(): number;
  pauseClock(paused: boolean): void;
  turn(row: number, col: number, advance: boolean): boolean;
  land(): void;
  undo(): boolean;
  redo(): boolean;
  restart(): boolean;
  dueReport(): ReportKind;
  takeReport(): Report;
  reportClosed(): void;
  position(): Position | null;
  startPosition(): Position | null;
  wantsPlan(): boolean;
  offerPlan(generation: number, turns: Turn[]): boolean;
  nextPlannedTurn(): Turn | null;
  noteHelp(): void;
  offerPar(gameSerial: number, par: number): void;
  startSolving(): boolean;
  stopSolving(): void;
  solverTurn(row: number, col: number, advance: boolean): boolean;
  takeEvents(): SessionEvent[];
  takeStorageNotices(): StorageNotice[];
  boardLine(): string;
  shownMoveLine(statusText: string, row: number, col: number): string;
  slot(): number;
  records(): PuzzleRecord[];
  clearRecords(): string;
  setting(name: string): number;
  setSetting(name: string, value: number): string;
  delete(): void;
}

export interface PuzzleGroup {
  group: string;
  puzzles: { kind: number; level: number; caption: string }[];
}

export interface Gyre {
  Session: new (storage: Storage) => Session;
  text(name: string): string;
  puzzleMenu(): PuzzleGroup[];
  groupedPuzzleMenu(): boolean;
  glidePasses(pieces: number[][], step: number): number[][][];
  solve(position: Position): Turn[] | null;
  solveQuickly(position: Position): Turn[] | null;
  parOf(position: Position): number | null;
}

export type CreateGyrandel = (options?: { locateFile?: (path: string) => string }) => Promise<Gyre>;

declare global {
  // The core's script, which the page holds and the worker begins with,
  // defines it.
  var createGyrandel: CreateGyrandel;
}
