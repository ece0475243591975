// Tells the app that the local offer page is on screen.
window.addEventListener('load', function () {
  if (window.Hostra) Hostra.call('page=ready');
});
