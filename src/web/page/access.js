// The page for keyboards, screen readers and fingers: each screen's picture named for a screen
// reader, every box's words announced, Tab free to move between the page's own controls (the
// bar, menus, close boxes) rather than going to the game as a key.
'use strict';

(() => {
  const desk = document.getElementById('desk');
  const box = document.getElementById('box');

  // A screen's canvas is one picture named by its window's title (its screen's name when it
  // has none, as the intro's frameless window).
  function name(panel) {
    const canvas = panel.querySelector('canvas');
    if (!canvas) return;
    const title = panel.querySelector('.titlebar span');
    const label = (title && title.textContent.trim()) || panel.dataset.form || '';
    if (canvas.getAttribute('role') !== 'img') canvas.setAttribute('role', 'img');
    if (canvas.getAttribute('aria-label') !== label) canvas.setAttribute('aria-label', label);
  }
  // A window shrunk to fit a narrow page keeps its controls a finger's size: the style sheet
  // grows them by the inverse of the shrinking (--unscale).
  function unscale(panel) {
    const m = /scale\(([\d.]+)\)/.exec(panel.style.transform);
    const value = String(m && Number(m[1]) > 0 ? 1 / Number(m[1]) : 1);
    if (panel.style.getPropertyValue('--unscale') !== value) panel.style.setProperty('--unscale', value);
  }
  const nameAll = () => {
    for (const panel of desk.querySelectorAll('.panel')) {
      name(panel);
      unscale(panel);
    }
  };
  new MutationObserver(nameAll).observe(desk, {childList: true, subtree: true, characterData: true,
                                               attributes: true, attributeFilter: ['style']});
  nameAll();

  // What a box says, read out as it opens.
  const announce = document.createElement('div');
  announce.id = 'announce';
  announce.setAttribute('role', 'status');
  announce.setAttribute('aria-live', 'assertive');
  announce.className = 'unseen';
  document.body.appendChild(announce);
  if (box) {
    box.setAttribute('aria-labelledby', 'box-title');
    box.setAttribute('aria-describedby', 'box-text');
    new MutationObserver(() => {
      if (!box.open) return;
      const said = [document.getElementById('box-title'), document.getElementById('box-text')]
        .map((e) => (e ? e.textContent.trim() : '')).filter(Boolean).join('. ');
      // Emptied first, so that the same words said twice are announced twice.
      announce.textContent = '';
      setTimeout(() => { announce.textContent = said; }, 50);
    }).observe(box, {attributes: true, attributeFilter: ['open']});
  }

  // Tab, and the keys pressed on a control the keyboard went to, stay the page's: they move the
  // focus and press that control. Every other key goes to the game.
  const pageKey = (e) => e.key === 'Tab' ||
    (e.target instanceof HTMLElement && e.target !== document.body && !box.contains(e.target) &&
     e.target.matches('button:focus-visible, input:focus-visible'));
  for (const type of ['keydown', 'keyup'])
    window.addEventListener(type, (e) => { if (!box.open && pageKey(e)) e.stopImmediatePropagation(); }, true);
  // Pointing at a screen takes the keys back to the game.
  desk.addEventListener('pointerdown', (e) => {
    const focused = document.activeElement;
    if (e.target instanceof HTMLCanvasElement && focused instanceof HTMLElement && focused !== document.body) focused.blur();
  }, true);
})();
