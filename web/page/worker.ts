// The solver's worker: an instance of the game's module of its own, which
// answers the page's questions one at a time (web/bridge/README.md). The
// page makes it from the core's script followed by this one (solver.ts),
// and says first where the site is, which the worker's own address does not.
import './gyre';
import type { Position } from './gyre';

declare const siteAddress: string;
const ready = createGyrandel({ locateFile: (path) => new URL(path, siteAddress).href });

self.onmessage = async (e: MessageEvent<{ id: number; op: string; position: Position }>) => {
  const gyre = await ready;
  const { id, op, position } = e.data;
  const answer =
    op === 'par' ? gyre.parOf(position) : op === 'solveQuickly' ? gyre.solveQuickly(position) : gyre.solve(position);
  (self as unknown as Worker).postMessage({ id, answer });
};
