// The solver's worker: an instance of the game's module of its own, which
// answers the page's questions one at a time (web/bridge/README.md).
import './gyre';
import type { Position } from './gyre';

declare function importScripts(...urls: string[]): void;
importScripts('gyrandel_core.js');
const ready = createGyrandel();

self.onmessage = async (e: MessageEvent<{ id: number; op: string; position: Position }>) => {
  const gyre = await ready;
  const { id, op, position } = e.data;
  const answer =
    op === 'par' ? gyre.parOf(position) : op === 'solveQuickly' ? gyre.solveQuickly(position) : gyre.solve(position);
  (self as unknown as Worker).postMessage({ id, answer });
};
