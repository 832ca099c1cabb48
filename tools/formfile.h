#pragma once

#include "formdesign.h"

#include <string>

// Reads the form resource in the file at path with expat, then the rules every back end shares
// (ReadFormDesign), as a back end reads its forms with its own parser: the build's tools have no
// toolkit, so that the host's compiler alone builds them. Throws std::runtime_error as the rules
// do, in the same words.
FormDesign ReadFormFile(const std::string& path);
