// Linked ahead of the code of a program whose page works offline: registers the page's service
// worker, which keeps what the page loads. When a new version of the folder takes over from the
// worker that served this page, the page reloads into it.
if ('serviceWorker' in navigator) {
    if (navigator.serviceWorker.controller)
        navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    // Once the page has loaded, so as not to compete with it: a program started later registers at once.
    const register = () => navigator.serviceWorker.register('serviceworker.js')
        .catch(error => console.warn(`Without a service worker the page needs the network: ${error}`));
    if (document.readyState === 'complete') register();
    else addEventListener('load', register);
}
