#include "jsfunction.h"

#include "application.h"

#include <emscripten/bind.h>

#include <exception>
#include <map>

namespace {

// Every call the page makes into the program comes through here, keyed by the function's id.
std::map<int, std::function<void(emscripten::val)>>& Functions()
{
    static std::map<int, std::function<void(emscripten::val)>> functions;
    return functions;
}

void Call(int id, emscripten::val argument)
{
    const auto found = Functions().find(id);
    if (found == Functions().end())
        return;
    // A copy, since the function may well destroy the object that holds it.
    const std::function<void(emscripten::val)> function = found->second;
    try {
        function(std::move(argument));
    } catch (...) {
        TApplication::HandleException(std::current_exception());
    }
}

// page/platform.js calls the program by this name.
constexpr const char* CallName = "platformCall";

int NewId()
{
    static int lastId = 0;
    return ++lastId;
}

} // namespace

EMSCRIPTEN_BINDINGS(platform_jsfunction)
{
    emscripten::function(CallName, &Call);
}

// The page's side of it comes from page/platform.js.
JsFunction::JsFunction(std::function<void(emscripten::val)> function)
    : id_(NewId())
    , function_(emscripten::val::module_property("platformFunction")(id_))
{
    Functions().emplace(id_, std::move(function));
}

JsFunction::~JsFunction()
{
    Functions().erase(id_);
}
