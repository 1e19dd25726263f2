// A press that only ends something (an open menu, the computer's solve):
// while `when` holds, a press anywhere on the page runs `run` and neither
// it nor the click or context menu that follows does anything else.
// Whether the press going on was taken by any of them: a long press on a
// ring that only stopped the computer's solve must not turn it either.
let anyTaken = false;
window.addEventListener('pointerdown', () => { anyTaken = false; }, true);

export function pressTaken(): boolean {
  return anyTaken;
}

export function takePresses(when: (e: PointerEvent) => boolean, run: () => void): void {
  let taken = false;
  const drop = (e: Event) => {
    e.preventDefault();
    e.stopPropagation();
  };
  document.addEventListener('pointerdown', (e) => {
    taken = when(e);
    if (!taken) return;
    anyTaken = true;
    drop(e);
    run();
  }, true);
  for (const type of ['click', 'contextmenu'])
    document.addEventListener(type, (e) => {
      if (!taken) return;
      taken = false;
      drop(e);
    }, true);
}
