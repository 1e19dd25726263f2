// The page's menu bar, as the desktop window's: menus of items with their
// shortcut texts, submenus, separators and radio items, worked by the
// mouse and by the keys of the WAI-ARIA menubar pattern. A caption's "&"
// marks its access key, as in the desktop's menu texts: Alt and the key
// opens a menu of the bar, the key alone chooses an item of an open menu.

import { takePresses } from './clickaway';

export type MenuEntry =
  | { id: string; text: string; keys?: string; run: () => unknown }
  | { id: string; text: string; radio: true; run: () => unknown }
  | { id: string; text: string; entries: MenuEntry[] }
  | 'separator';

export interface Menu {
  id: string;
  text: string;
  entries: MenuEntry[];
}

const Item = '[role^="menuitem"]';

// A caption's text and access key: "&&" is an "&" of the text, "&x" marks x.
function parseCaption(text: string): { parts: (string | { key: string })[]; key: string } {
  const parts: (string | { key: string })[] = [];
  let key = '';
  let plain = '';
  for (let i = 0; i < text.length; ++i) {
    if (text[i] === '&' && i + 1 < text.length) {
      ++i;
      if (text[i] !== '&' && !key) {
        parts.push(plain, { key: text[i] });
        plain = '';
        key = text[i].toLowerCase();
        continue;
      }
    }
    plain += text[i];
  }
  parts.push(plain);
  return { parts, key };
}

// The caption shown, its access key underlined.
function captionNodes(text: string): { nodes: Node[]; key: string } {
  const { parts, key } = parseCaption(text);
  const nodes = parts.filter((p) => p !== '').map((p) => {
    if (typeof p === 'string') return document.createTextNode(p);
    const u = document.createElement('u');
    u.textContent = p.key;
    return u;
  });
  return { nodes, key };
}

// "Ctrl+Shift+Z" as aria-keyshortcuts names it.
const ariaKeys = (keys: string) => keys.replace(/\bCtrl\b/g, 'Control');

export class MenuBar {
  readonly element: HTMLElement;
  private readonly runs = new Map<HTMLElement, () => unknown>();
  // Where the focus was before the bar took it, to go back to.
  private origin: HTMLElement | null = null;

  constructor(label: string, menus: Menu[]) {
    this.element = document.createElement('ul');
    this.element.setAttribute('role', 'menubar');
    this.element.setAttribute('aria-label', label);
    this.element.className = 'menubar';
    for (const [i, menu] of menus.entries()) {
      const { li, item } = this.itemOf(menu.id, menu.text);
      item.tabIndex = i === 0 ? 0 : -1;
      item.setAttribute('aria-keyshortcuts', `Alt+${item.dataset.key?.toUpperCase()}`);
      li.append(this.menuOf(item, menu.entries));
      this.element.append(li);
    }
    this.element.addEventListener('keydown', (e) => this.key(e));
    this.element.addEventListener('click', (e) => this.click(e));
    this.element.addEventListener('pointerover', (e) => this.hover(e));
    this.element.addEventListener('pointerdown', () => this.remember(document.activeElement), true);
    this.element.addEventListener('focusin', (e) => this.remember(e.relatedTarget));
    // Left by Tab or a click elsewhere, the bar closes and forgets.
    // (Seen once the focus has settled: a menu closing under the focus
    // moves it elsewhere in the bar straight after.)
    this.element.addEventListener('focusout', () => window.setTimeout(() => {
      if (this.element.contains(document.activeElement)) return;
      this.closeAll();
      this.origin = null;
    }, 0));
    document.addEventListener('keydown', (e) => this.altKey(e));
    // A click outside an open menu only closes it.
    takePresses((e) => this.isOpen && !this.element.contains(e.target as Node), () => this.dismiss());
  }

  get isOpen(): boolean {
    return this.element.querySelector('[aria-expanded="true"]') !== null;
  }

  enable(id: string, on: boolean): void {
    const item = document.getElementById(id);
    if (on) item?.removeAttribute('aria-disabled');
    else item?.setAttribute('aria-disabled', 'true');
  }

  // Checks the radio item `id` and no other of its menus.
  check(id: string): void {
    for (const radio of this.element.querySelectorAll('[role="menuitemradio"]'))
      radio.setAttribute('aria-checked', String(radio.id === id));
  }

  // Opens a menu of the bar with its first item chosen.
  open(id: string): void {
    const item = document.getElementById(id);
    if (!item) return;
    this.remember(document.activeElement);
    this.closeAll();
    this.expand(item, 'first');
  }

  // ------------------------------------------------------------ building

  private itemOf(id: string, text: string, role = 'menuitem'): { li: HTMLLIElement; item: HTMLElement } {
    const li = document.createElement('li');
    li.setAttribute('role', 'none');
    const item = document.createElement('div');
    item.id = id;
    item.setAttribute('role', role);
    item.tabIndex = -1;
    const label = document.createElement('span');
    label.className = 'label';
    const { nodes, key } = captionNodes(text);
    label.append(...nodes);
    item.append(label);
    if (key) item.dataset.key = key;
    li.append(item);
    return { li, item };
  }

  private menuOf(parent: HTMLElement, entries: MenuEntry[]): HTMLUListElement {
    const list = document.createElement('ul');
    list.setAttribute('role', 'menu');
    list.id = `${parent.id}-menu`;
    list.setAttribute('aria-labelledby', parent.id);
    list.hidden = true;
    parent.setAttribute('aria-haspopup', 'menu');
    parent.setAttribute('aria-expanded', 'false');
    parent.setAttribute('aria-controls', list.id);
    for (const entry of entries) {
      if (entry === 'separator') {
        const li = document.createElement('li');
        li.setAttribute('role', 'separator');
        list.append(li);
        continue;
      }
      const radio = 'radio' in entry;
      const { li, item } = this.itemOf(entry.id, entry.text, radio ? 'menuitemradio' : 'menuitem');
      if (radio) item.setAttribute('aria-checked', 'false');
      if ('entries' in entry) {
        item.classList.add('submenu');
        li.append(this.menuOf(item, entry.entries));
      } else {
        this.runs.set(item, entry.run);
      }
      if ('keys' in entry && entry.keys) {
        const keys = document.createElement('span');
        keys.className = 'keys';
        keys.textContent = entry.keys;
        item.append(keys);
        item.setAttribute('aria-keyshortcuts', ariaKeys(entry.keys));
      }
      list.append(li);
    }
    return list;
  }

  // ------------------------------------------------------ opening, closing

  private menuOfItem(item: HTMLElement): HTMLElement | null {
    return item.nextElementSibling as HTMLElement | null;
  }

  private itemsOf(list: Element): HTMLElement[] {
    return [...list.children].map((li) => li.firstElementChild).filter((el): el is HTMLElement => el?.matches(Item) ?? false);
  }

  private barItems(): HTMLElement[] {
    return this.itemsOf(this.element);
  }

  private isBarItem(item: HTMLElement): boolean {
    return item.parentElement?.parentElement === this.element;
  }

  private expand(item: HTMLElement, focus: 'first' | 'last' | 'none'): void {
    const list = this.menuOfItem(item);
    if (!list) return;
    // One open menu for each level: the siblings' close first.
    for (const sibling of this.itemsOf(item.parentElement!.parentElement!))
      if (sibling !== item) this.collapse(sibling);
    item.setAttribute('aria-expanded', 'true');
    list.hidden = false;
    if (this.isBarItem(item)) this.setBarFocus(item);
    const items = this.itemsOf(list);
    if (focus !== 'none') (focus === 'first' ? items[0] : items[items.length - 1])?.focus();
  }

  private collapse(item: HTMLElement): void {
    const list = this.menuOfItem(item);
    if (!list || item.getAttribute('aria-expanded') !== 'true') return;
    for (const child of this.itemsOf(list)) this.collapse(child);
    item.setAttribute('aria-expanded', 'false');
    list.hidden = true;
  }

  private closeAll(): void {
    for (const item of this.barItems()) this.collapse(item);
  }

  // Closes every menu and gives the focus back to where it was before.
  private dismiss(): void {
    this.closeAll();
    const origin = this.origin;
    this.origin = null;
    if (origin?.isConnected && origin !== document.body) origin.focus();
    else (document.activeElement as HTMLElement | null)?.blur();
  }

  private remember(element: EventTarget | null): void {
    if (!this.origin && element instanceof HTMLElement && !this.element.contains(element)) this.origin = element;
  }

  private setBarFocus(item: HTMLElement): void {
    for (const other of this.barItems()) other.tabIndex = other === item ? 0 : -1;
  }

  private activate(item: HTMLElement): void {
    if (item.getAttribute('aria-disabled') === 'true') return;
    if (this.menuOfItem(item)) {
      this.expand(item, 'first');
      return;
    }
    const run = this.runs.get(item);
    this.dismiss();
    run?.();
  }

  // ---------------------------------------------------------------- keys

  private key(e: KeyboardEvent): void {
    const item = (e.target as HTMLElement).closest<HTMLElement>(Item);
    if (!item || e.ctrlKey || e.metaKey || e.altKey) return;
    const done = () => {
      e.preventDefault();
      e.stopPropagation();
    };
    if (this.isBarItem(item)) return this.barKey(e, item, done);
    const list = item.parentElement!.parentElement!;
    const items = this.itemsOf(list);
    const at = items.indexOf(item);
    const parent = list.previousElementSibling as HTMLElement;
    const nested = !this.isBarItem(parent);
    const bar = this.barItems();
    const barAt = bar.indexOf(this.openBarItem()!);
    const otherMenu = (step: number) => this.expand(bar[(barAt + step + bar.length) % bar.length], 'first');
    switch (e.key) {
      case 'ArrowDown': done(); return items[(at + 1) % items.length].focus();
      case 'ArrowUp': done(); return items[(at - 1 + items.length) % items.length].focus();
      case 'Home': done(); return items[0].focus();
      case 'End': done(); return items[items.length - 1].focus();
      case 'ArrowRight':
        done();
        return this.menuOfItem(item) ? this.expand(item, 'first') : otherMenu(1);
      case 'ArrowLeft':
        done();
        if (!nested) return otherMenu(-1);
        this.collapse(parent);
        return parent.focus();
      case 'Enter':
      case ' ':
        done();
        return this.activate(item);
      case 'Escape':
        done();
        if (!nested) return this.dismiss();
        this.collapse(parent);
        return parent.focus();
      case 'Tab':
        done();
        return this.dismiss();
      default:
        if (e.key.length !== 1) return;
        done();
        return this.letter(items, at, e.key.toLowerCase());
    }
  }

  private barKey(e: KeyboardEvent, item: HTMLElement, done: () => void): void {
    const bar = this.barItems();
    const at = bar.indexOf(item);
    const move = (step: number) => {
      const next = bar[(at + step + bar.length) % bar.length];
      this.setBarFocus(next);
      if (this.isOpen) this.expand(next, 'none');
      next.focus();
    };
    switch (e.key) {
      case 'ArrowRight': done(); return move(1);
      case 'ArrowLeft': done(); return move(-1);
      case 'ArrowDown':
      case 'Enter':
      case ' ':
        done();
        return this.expand(item, 'first');
      case 'ArrowUp': done(); return this.expand(item, 'last');
      case 'Escape':
      case 'Tab':
        done();
        return this.dismiss();
      default: {
        const match = bar.find((b) => b.dataset.key === e.key.toLowerCase());
        if (e.key.length !== 1 || !match) return;
        done();
        this.expand(match, 'first');
      }
    }
  }

  // A letter in an open menu: the item it is the access key of is chosen
  // (a submenu opens); else the next item whose caption starts with it
  // takes the focus.
  private letter(items: HTMLElement[], at: number, letter: string): void {
    const marked = items.find((i) => i.dataset.key === letter);
    if (marked) return this.activate(marked);
    const order = [...items.slice(at + 1), ...items.slice(0, at + 1)];
    order.find((i) => i.textContent?.trim().toLowerCase().startsWith(letter))?.focus();
  }

  private openBarItem(): HTMLElement | undefined {
    return this.barItems().find((b) => b.getAttribute('aria-expanded') === 'true');
  }

  // Alt and a bar menu's access key opens that menu, wherever the focus is.
  private altKey(e: KeyboardEvent): void {
    if (!e.altKey || e.ctrlKey || e.metaKey || e.shiftKey || document.querySelector('dialog[open]')) return;
    // The key's character, or where Alt changes that (a Mac's Option),
    // the letter of its place.
    const bar = this.barItems();
    const byCode = e.code.startsWith('Key') ? e.code.slice(3).toLowerCase() : '';
    const match = bar.find((b) => b.dataset.key === e.key.toLowerCase()) ?? bar.find((b) => b.dataset.key === byCode);
    if (!match) return;
    e.preventDefault();
    this.open(match.id);
  }

  // --------------------------------------------------------------- mouse

  private click(e: MouseEvent): void {
    const item = (e.target as HTMLElement).closest<HTMLElement>(Item);
    if (!item) return;
    if (this.isBarItem(item)) {
      if (item.getAttribute('aria-expanded') === 'true') return this.dismiss();
      item.focus();
      return this.expand(item, 'none');
    }
    // A submenu stays open under a click: the pointer resting on its item
    // has opened it already.
    item.focus();
    if (this.menuOfItem(item)) return this.expand(item, 'none');
    this.activate(item);
  }

  // The pointer over a bar item while a menu is open opens its menu; over
  // an item, it takes the focus, and a submenu opens.
  private hover(e: PointerEvent): void {
    if (e.pointerType !== 'mouse') return;
    const item = (e.target as HTMLElement).closest<HTMLElement>(Item);
    if (!item || !this.isOpen) return;
    if (this.isBarItem(item)) {
      if (item.getAttribute('aria-expanded') !== 'true') {
        this.expand(item, 'none');
        item.focus();
      }
      return;
    }
    item.focus();
    if (this.menuOfItem(item)) this.expand(item, 'none');
    else for (const sibling of this.itemsOf(item.parentElement!.parentElement!)) this.collapse(sibling);
  }
}
