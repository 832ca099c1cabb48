// Linked into every program of the web back end, ahead of its code. A function of the program
// (the JsFunction with this id) as a JavaScript function of one argument: listeners, promises
// and observers may pass more, which the program's binding would refuse.
Module['platformFunction'] = id => argument => Module['platformCall'](id, argument);
