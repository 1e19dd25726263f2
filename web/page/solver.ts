// The page's side of the solver's worker: each question goes to the worker
// (an instance of the module of its own, so the page never waits on a
// search) and its answer comes back as a promise.
import type { Position, Turn } from './gyre';

type Op = 'solve' | 'solveQuickly' | 'par';

export class SolverClient {
  private worker: Worker | null = null;
  private next = 1;
  private pending = new Map<number, (answer: unknown) => void>();

  private start(): Worker {
    if (this.worker) return this.worker;
    const worker = new Worker('worker.js');
    worker.onmessage = (e: MessageEvent<{ id: number; answer: unknown }>) => {
      const resolve = this.pending.get(e.data.id);
      this.pending.delete(e.data.id);
      resolve?.(e.data.answer);
    };
    this.worker = worker;
    return worker;
  }

  private ask<T>(op: Op, position: Position): Promise<T> {
    const id = this.next++;
    const answer = new Promise<T>((resolve) => this.pending.set(id, resolve as (a: unknown) => void));
    this.start().postMessage({ id, op, position });
    return answer;
  }

  solve(position: Position): Promise<Turn[] | null> {
    return this.ask('solve', position);
  }

  solveQuickly(position: Position): Promise<Turn[] | null> {
    return this.ask('solveQuickly', position);
  }

  par(position: Position): Promise<number | null> {
    return this.ask('par', position);
  }
}
