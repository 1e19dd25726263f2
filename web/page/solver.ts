// The page's side of the solver's workers: each question goes to a worker
// (an instance of the module of its own, so the page never waits on a
// search) and its answer comes back as a promise.
//
// The par of a game and the player's questions (Show a move, Solve) have a
// worker each, so that neither waits for the other. A worker cannot be
// interrupted in a search; one still improving an answer that a newer
// question has made useless is stopped and replaced, so that the new
// question does not wait behind it. Its promise then answers null.
import type { Position, Turn } from './gyre';
import workerCode from 'site:worker';

// The workers' script: the core's, which the page holds in its own script
// element, then the worker's. Made once, for every worker.
let workerAddress = '';
function workerScript(): string {
  if (!workerAddress) {
    const core = document.getElementById('gyrandel-core')?.textContent ?? '';
    const site = `var siteAddress = ${JSON.stringify(document.baseURI)};\n`;
    workerAddress = URL.createObjectURL(new Blob([site, core, '\n', workerCode], { type: 'text/javascript' }));
  }
  return workerAddress;
}

type Op = 'solve' | 'solveQuickly' | 'par';

interface Pending {
  op: Op;
  resolve: (answer: unknown) => void;
}

class Lane {
  private worker: Worker | null = null;
  private next = 1;
  private pending = new Map<number, Pending>();

  // `supersedes`: the questions a newer one makes useless while they run.
  constructor(private readonly supersedes: ReadonlySet<Op>) {}

  ask<T>(op: Op, position: Position): Promise<T> {
    if ([...this.pending.values()].some((p) => this.supersedes.has(p.op))) this.restart();
    const id = this.next++;
    const answer = new Promise<T>((resolve) => this.pending.set(id, { op, resolve: resolve as (a: unknown) => void }));
    this.start().postMessage({ id, op, position });
    return answer;
  }

  private start(): Worker {
    if (this.worker) return this.worker;
    const worker = new Worker(workerScript());
    worker.onmessage = (e: MessageEvent<{ id: number; answer: unknown }>) => {
      const waiting = this.pending.get(e.data.id);
      this.pending.delete(e.data.id);
      waiting?.resolve(e.data.answer);
    };
    this.worker = worker;
    return worker;
  }

  private restart(): void {
    this.worker?.terminate();
    this.worker = null;
    for (const waiting of this.pending.values()) waiting.resolve(null);
    this.pending.clear();
  }
}

export class SolverClient {
  // A better answer is wanted only for the position last asked about.
  private readonly play = new Lane(new Set<Op>(['solve']));
  // The par of a game that has gone is no longer wanted.
  private readonly pars = new Lane(new Set<Op>(['par']));

  solve(position: Position): Promise<Turn[] | null> {
    return this.play.ask('solve', position);
  }

  solveQuickly(position: Position): Promise<Turn[] | null> {
    return this.play.ask('solveQuickly', position);
  }

  par(position: Position): Promise<number | null> {
    return this.pars.ask('par', position);
  }
}
