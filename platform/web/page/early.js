// The page's first script, ahead of its form: until the program has taken the form over (it marks
// the form data-ready), a click on one of the form's buttons, by the mouse or by Enter or Space,
// has nothing to run yet. It is held here instead, and handed to the button once the form is
// ready, in the order the clicks came: a pupil who clicks while the page starts loses nothing.
// The page makes a component a <button> exactly when its kind is clicked (formmarkup.h), so the
// element, not the kind's name, says which clicks to hold.
// Where the page names its program (data-program), this starts it too, once the browser reports
// the form's first paint on the screen: the window shows from the page alone, and the program's
// script and .wasm do not hold that paint up. Its text waits for its faces, so this is the paint
// with them. A browser that reports no paints (one that resists fingerprinting) gets the program
// after a few seconds all the same. The page's manifest (data-manifest) is named then too: a
// browser asks for it once the page has loaded, which can be ahead of that paint, and over HTTP/1.1
// beside the icon, on a connection of its own.
// Under Trusted Types (require-trusted-types-for 'script' in the page's policy, docs/web.md) a
// script's address or a text to parse is taken from a policy, never from a plain string. The
// page's one policy is the default, which the plain strings go through, and it passes two things:
// the address of a script in the page's own folder (the program's, which this starts; the service
// worker's, which the program registers), and the text DOMParser reads (the program's form
// resource, read into a document of its own that runs and shows nothing). No markup goes into the
// page and no script text is run.
if (self.trustedTypes) {
    const folder = new URL('.', document.baseURI).href;
    trustedTypes.createPolicy('default', {
        createScriptURL: address => (new URL(address, document.baseURI).href.startsWith(folder) ? address : null),
        createHTML: (text, type, sink) => (sink === 'DOMParser parseFromString' ? text : null),
    });
}
{
    const { program, manifest } = document.currentScript.dataset;
    if (program) {
        let start = () => {
            start = () => {};
            painted.disconnect();
            if (manifest) document.head.append(Object.assign(document.createElement('link'), { rel: 'manifest', href: manifest }));
            document.body.append(Object.assign(document.createElement('script'), { src: program }));
        };
        const painted = new PerformanceObserver(list => list.getEntriesByName('first-contentful-paint').length && start());
        painted.observe({ type: 'paint', buffered: true });
        setTimeout(() => start(), 3000);
    }
    const held = [];
    const formOf = element => element.closest('.TForm');
    addEventListener('click', event => {
        const button = event.target.closest?.('.TForm button');
        if (!button || formOf(button).hasAttribute('data-ready')) return;
        // Not for the program yet, which may have bound its handlers already.
        event.stopImmediatePropagation();
        if (!held.length) {
            const observer = new MutationObserver(() => {
                if (!formOf(held[0]).hasAttribute('data-ready')) return;
                observer.disconnect();
                for (const button of held.splice(0)) button.click();
            });
            observer.observe(formOf(button), { attributes: true, attributeFilter: ['data-ready'] });
        }
        held.push(button);
    }, true);
}
