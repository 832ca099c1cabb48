// The page's first script, ahead of its form: until the program has taken the form over (it marks
// the form data-ready), a click on one of the form's buttons, by the mouse or by Enter or Space,
// has nothing to run yet. It is held here instead, and handed to the button once the form is
// ready, in the order the clicks came: a pupil who clicks while the page starts loses nothing.
{
    const held = [];
    const formOf = element => element.closest('.TForm');
    addEventListener('click', event => {
        const button = event.target.closest?.('.TForm .TButton');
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
