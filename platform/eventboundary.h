#pragma once

#include "applicationbase.h"

#include <exception>
#include <utility>

// Every event a back end delivers into the program's own code (a click's handler, a callback the
// page calls) runs here, and nowhere else is a handler's exception caught: what escapes goes to
// the application's error box, and the toolkit's event loop goes on with the next event instead
// of unwinding through code that does not expect it.
template <class Function>
void RunEvent(Function&& function) noexcept
{
    try {
        std::forward<Function>(function)();
    } catch (...) {
        ApplicationBase::HandleException(std::current_exception());
    }
}
