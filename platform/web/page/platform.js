// Linked into every program of the web back end, ahead of its code. A function of the program
// (the JsFunction with this id) as a JavaScript function of one argument: listeners, promises
// and observers may pass more, which the program's binding would refuse.
Module['platformFunction'] = id => argument => Module['platformCall'](id, argument);
// The page's element of a form (in the document) or of a component (in its form): the one of the
// class with the name, showing the caption where one is given; or null.
Module['platformElement'] = (scope, className, name, caption) => [...scope.getElementsByClassName(className)]
    .find(element => element.dataset.name === name && (caption === undefined || element.textContent === caption)) ?? null;
// A parsed element and everything inside it as one string, so that the program reads a form in
// one call rather than node by node: the element's name, its number of attributes, each
// attribute's name and value, its character data, its number of child elements, then each child
// the same way; the fields joined by U+0000, which no XML document can contain.
Module['platformElementFields'] = root => {
    const fields = [];
    const add = element => {
        fields.push(element.localName, element.attributes.length);
        for (const attribute of element.attributes) fields.push(attribute.localName, attribute.value);
        let text = '';
        for (const node of element.childNodes) {
            if (node.nodeType === Node.TEXT_NODE || node.nodeType === Node.CDATA_SECTION_NODE) text += node.data;
        }
        fields.push(text, element.children.length);
        for (const child of element.children) add(child);
    };
    add(root);
    return fields.join('\0');
};
