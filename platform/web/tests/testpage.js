// GoogleTest's report in the page (a <pre>) as well as in the console.
Module['print'] = text => {
    console.log(text);
    const report = document.querySelector('pre') ?? document.body.appendChild(document.createElement('pre'));
    report.append(text + '\n');
};
