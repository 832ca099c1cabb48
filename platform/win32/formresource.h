#pragma once

#include "backend.h"

// The back end's LoadFormDesign (backend.h) takes the name of a form resource (TFORM1 for TForm1):
// the RCDATA resource that platform_add_form builds into the program, parsed with the system's XML
// reader (XmlLite). It throws when the program has no such resource too.
