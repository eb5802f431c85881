// The page as an installed app: its service worker keeps the game for visits without a network.
// It is registered once the intro shows, so that filling its cache never slows the first paint.
'use strict';

(() => {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const register = () => {
    navigator.serviceWorker.register('sw.js').catch((e) => console.info('omok: no offline copy:', e.message));
  };
  const painted = () => performance.getEntriesByName('omok-intro-painted').length > 0;
  if (painted()) return register();
  const watch = new PerformanceObserver(() => {
    if (!painted()) return;
    watch.disconnect();
    register();
  });
  watch.observe({type: 'mark'});
  return undefined;
})();
