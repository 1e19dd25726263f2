// The player's files (the data file with records and settings, the game in
// progress and its journal) kept in localStorage, one key each under a
// prefix of the page's own. The core hands over whole files; this only
// stores them.
import type { Storage } from './gyre';

const Prefix = 'gyrandel/';
// The core lists the names it keeps under this key, for a storage that
// cannot list its keys. localStorage can, and its listing is the one that
// stays true when two tabs each keep their own game: each would otherwise
// write the list as it alone sees it.
const IndexKey = 'Gyrandel.files';
const LockPrefix = 'gyrandel-slot-';

export function slotLockName(slot: number): string {
  return LockPrefix + slot;
}

export class PageStorage implements Storage {
  // Slots other tabs hold (their Web Locks), asked for before the core
  // claims a slot of its own.
  private held: number[] = [];

  constructor(private readonly local: globalThis.Storage = window.localStorage) {}

  setHeldElsewhere(slots: number[]): void {
    this.held = slots;
  }

  heldElsewhere(): number[] {
    return this.held;
  }

  get(key: string): string | null {
    if (key === IndexKey) return this.names().join('\n');
    return this.local.getItem(Prefix + key);
  }

  set(key: string, text: string): string | undefined {
    if (key === IndexKey) return undefined;
    try {
      this.local.setItem(Prefix + key, text);
      return undefined;
    } catch (e) {
      return e instanceof Error ? e.message : String(e);
    }
  }

  remove(key: string): void {
    if (key !== IndexKey) this.local.removeItem(Prefix + key);
  }

  private names(): string[] {
    const names: string[] = [];
    for (let i = 0; i < this.local.length; ++i) {
      const key = this.local.key(i);
      if (key?.startsWith(Prefix)) names.push(key.slice(Prefix.length));
    }
    return names.sort();
  }
}

// The slots whose Web Locks other tabs of this site hold now.
export async function slotsHeldElsewhere(): Promise<number[]> {
  if (!navigator.locks) return [];
  const snapshot = await navigator.locks.query();
  return (snapshot.held ?? [])
    .map((lock) => lock.name ?? '')
    .filter((name) => name.startsWith(LockPrefix))
    .map((name) => Number(name.slice(LockPrefix.length)))
    .filter((slot) => Number.isInteger(slot) && slot > 0);
}

// Holds the slot's Web Lock for as long as the tab lives; the browser lets
// it go when the tab closes or crashes, so a game cut short is free for the
// next visit to bring back.
export function holdSlot(slot: number): Promise<boolean> {
  if (!navigator.locks || slot <= 0) return Promise.resolve(false);
  return new Promise((resolve) => {
    navigator.locks.request(slotLockName(slot), { ifAvailable: true }, (lock) => {
      resolve(lock !== null);
      return lock ? new Promise<void>(() => {}) : undefined;
    });
  });
}

// Runs `claim` while no other tab of the site is claiming a slot, so that
// two tabs opening at once never take the same one.
export async function whileClaiming<T>(claim: () => Promise<T>): Promise<T> {
  if (!navigator.locks) return claim();
  return navigator.locks.request('gyrandel-claim', claim);
}
