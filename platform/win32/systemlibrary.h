#pragma once

#include "object.h"

// DLLs come from the system folder only, never from the program's own folder (a program copied into
// Downloads or onto a shared stick must not run whatever DLL lies beside it), nor from the current
// folder or PATH.

// Limits where the process's later loads look to the system folder, where the system can
// (SetDefaultDllDirectories: Windows 8, and Windows 7 with its update KB2533623). Called before any
// DLL is loaded by name.
void RestrictDllSearchToSystemFolder();

// The system's DLL of this name from the system folder, or null with GetLastError's code. On
// Windows 7 without KB2533623, which lacks LOAD_LIBRARY_SEARCH_SYSTEM32, by the system folder's
// full path.
HMODULE LoadSystemLibrary(const wchar_t* name);

// A function of a DLL, as its declared type; null where the DLL lacks it (or is null).
template <class Function>
Function* SystemFunction(HMODULE library, const char* name)
{
    // Through void (*)(), which converts to any function type without a cast warning.
    return library ? reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(library, name))) : nullptr;
}
