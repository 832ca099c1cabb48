// GoogleTest's report in the page (a <pre>) as well as in the console.
Module['print'] = text => {
    console.log(text);
    const report = document.querySelector('pre') ?? document.body.appendChild(document.createElement('pre'));
    report.append(text + '\n');
};
// The page has no form, so no early.js and none of its Trusted Types policy, which lets the form
// resource's text into DOMParser: the cases need that part of it, the same.
if (self.trustedTypes) {
    trustedTypes.createPolicy('default', {
        createHTML: (text, type, sink) => (sink === 'DOMParser parseFromString' ? text : null),
    });
}
