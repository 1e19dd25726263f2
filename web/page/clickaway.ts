// A press that only ends something (an open menu, the computer's solve):
// while `when` holds, a press anywhere on the page runs `run` and neither
// it nor the touch, click or context menu that follows does anything else
// (a long press on a ring would otherwise still turn it).
export function takePresses(when: (e: PointerEvent) => boolean, run: () => void): void {
  let taken = false;
  const drop = (e: Event) => {
    e.preventDefault();
    e.stopPropagation();
  };
  document.addEventListener('pointerdown', (e) => {
    taken = when(e);
    if (!taken) return;
    drop(e);
    run();
  }, true);
  // A touch comes after its pointerdown. It is only kept from the page's
  // handlers: a touch's default cannot be held back from a listener that
  // is passive, as the document's are.
  document.addEventListener('touchstart', (e) => {
    if (taken) e.stopPropagation();
  }, { capture: true, passive: true });
  for (const type of ['click', 'contextmenu'])
    document.addEventListener(type, (e) => {
      if (!taken) return;
      taken = false;
      drop(e);
    }, true);
}
