#pragma once

#include <emscripten/val.h>

#include <functional>

// A C++ function as a JavaScript function the page can call: an event listener, a promise's
// continuation, an observer's callback. It takes the call's first argument and lives as long as
// this object; a call that comes after it is gone does nothing. An exception that escapes the
// function is shown by the application object instead of reaching the browser.
class JsFunction {
public:
    explicit JsFunction(std::function<void(emscripten::val)> function);
    ~JsFunction();
    JsFunction(const JsFunction&) = delete;
    JsFunction& operator=(const JsFunction&) = delete;

    const emscripten::val& Function() const { return function_; }

private:
    int id_;
    emscripten::val function_;
};
