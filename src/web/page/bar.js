// The page's own bar, outside the game's screens: what the page offers beside the game (the
// music's switch, its state kept in local storage by Music; the game adds its soft keys and the
// record's button). First in the page, so Tab reaches it before the screens' menus.
'use strict';

const PageBar = (() => {
  const bar = document.createElement('nav');
  bar.id = 'pagebar';
  bar.setAttribute('aria-label', '페이지');
  document.body.prepend(bar);

  const mute = document.createElement('button');
  mute.type = 'button';
  mute.id = 'pagebar-music';
  const show = (muted) => {
    mute.textContent = muted ? '♪ 음악 꺼짐' : '♪ 음악 켜짐';
    mute.setAttribute('aria-pressed', String(muted));
    mute.title = muted ? '음악을 켭니다' : '음악을 끕니다';
  };
  mute.addEventListener('click', () => {
    Music.setMuted(!Music.muted());
    Music.unlock();
  });
  Music.onMuted(show);
  show(Music.muted());
  bar.appendChild(mute);

  return {element: bar, add(control) { bar.appendChild(control); }};
})();
