#pragma once

#include "jsfunction.h"

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <utility>

// A listener for one type of event on a page element (or the document), removed again when this
// object goes.
class EventListener {
public:
    EventListener(emscripten::val target, std::string type, std::function<void(emscripten::val event)> listener)
        : target_(std::move(target))
        , type_(std::move(type))
        , function_(std::move(listener))
    {
        target_.call<void>("addEventListener", type_, function_.Function());
    }

    ~EventListener() { target_.call<void>("removeEventListener", type_, function_.Function()); }

    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

private:
    emscripten::val target_;
    std::string type_;
    JsFunction function_;
};

// A press of the mouse on target, anywhere but on a button, leaves the keyboard focus where it
// is (and selects no text), as on a window's face.
inline EventListener KeepFocusOnPress(emscripten::val target)
{
    return EventListener(std::move(target), "mousedown", [](emscripten::val event) {
        if (event["target"].call<emscripten::val>("closest", std::string("button")).isNull())
            event.call<void>("preventDefault");
    });
}
