#pragma once

#include "formdesign.h"

#include <string>

// Reads the form resource of this name (TFORM1 for TForm1): the RCDATA resource that
// platform_add_form builds into the program, parsed with the system's XML reader (XmlLite) and
// read by the shared rules. Throws std::runtime_error when the program has no such resource or
// it is no form.
FormDesign LoadFormDesign(const std::string& resourceName);
