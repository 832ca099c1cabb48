#include "jsfunction.h"

#include "eventboundary.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Function = std::pair<int, std::function<void(emscripten::val)>>;

// Every call the page makes into the program comes through here, keyed by the function's id. A
// form holds a few dozen at most: a plain list, whose code is smaller than a map's.
std::vector<Function>& Functions()
{
    static std::vector<Function> functions;
    return functions;
}

std::vector<Function>::iterator Find(int id)
{
    return std::find_if(Functions().begin(), Functions().end(), [id](const Function& function) { return function.first == id; });
}

void Call(int id, emscripten::val argument)
{
    const auto found = Find(id);
    if (found == Functions().end())
        return;
    // A copy, since the function may well destroy the object that holds it.
    const std::function<void(emscripten::val)> function = found->second;
    RunEvent([&] { function(std::move(argument)); });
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
    Functions().emplace_back(id_, std::move(function));
}

JsFunction::~JsFunction()
{
    if (const auto found = Find(id_); found != Functions().end())
        Functions().erase(found);
}
