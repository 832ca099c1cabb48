#pragma once

// The component layer on the Win32 API, as the forms and the program entry see it.
#include "application.h"
#include "button.h"
#include "form.h"
#include "label.h"
#include "object.h"
