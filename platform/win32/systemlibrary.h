#pragma once

#include "object.h"

// DLLs come from the system folder only, never from the program's own folder (a program copied into
// Downloads or onto a shared stick must not run whatever DLL lies beside it), nor from the current
// folder or PATH.

// Limits where the process's later loads look to the system folder, where the system can
// (SetDefaultDllDirectories: Windows 8, and Windows 7 with its update KB2533623). Called before any
// DLL is loaded by name.
void RestrictDllSearchToSystemFolder();

// The system's DLL of this name from the system folder, or null with GetLastError's code: asked for
// with LOAD_LIBRARY_SEARCH_SYSTEM32, and where that fails for any reason (Windows 7 without
// KB2533623 does not know the flag), by its full path in the system folder.
HMODULE LoadSystemLibrary(const wchar_t* name);

// LoadLibraryExW, unless a test has put another loader in its place (one that fails as Windows 7
// without KB2533623 does).
using LibraryLoader = HMODULE(WINAPI*)(const wchar_t* name, HANDLE reserved, DWORD flags);
LibraryLoader& UsedLibraryLoader();

// A function of a DLL, as its declared type; null where the DLL lacks it (or is null).
template <class Function>
Function* SystemFunction(HMODULE library, const char* name)
{
    // Through void (*)(), which converts to any function type without a cast warning.
    return library ? reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(library, name))) : nullptr;
}
