// Linked ahead of the code of a program whose page works offline: registers the page's service
// worker, which keeps what the page loads. When a new version of the folder takes over from the
// worker that served this page, the page reloads into it.
if ('serviceWorker' in navigator) {
    if (navigator.serviceWorker.controller)
        navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    addEventListener('load', () => navigator.serviceWorker.register('serviceworker.js')
        .catch(error => console.warn(`Without a service worker the page needs the network: ${error}`)));
}
