// A press that only ends something (an open menu, the computer's solve):
// while `when` holds, a press anywhere on the page runs `run` and neither
// it nor the click or context menu that follows does anything else.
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
  for (const type of ['click', 'contextmenu'])
    document.addEventListener(type, (e) => {
      if (!taken) return;
      taken = false;
      drop(e);
    }, true);
}
