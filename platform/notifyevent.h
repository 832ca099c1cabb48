#pragma once

// The back end's TObject (backend.h): what a handler receives as the component its event came
// from.
#include "object.h"

#include <functional>

// What a component's event runs; the sender is the component the event came from.
using TNotifyEvent = std::function<void(TObject* sender)>;
