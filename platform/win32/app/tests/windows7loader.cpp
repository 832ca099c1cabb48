// Linked into a copy of the program for the tests (arraysum_windows7.exe, a console program so that
// its output shows): before main, it puts a loader in LoadSystemLibrary's way that refuses
// LOAD_LIBRARY_SEARCH_SYSTEM32 with ERROR_INVALID_PARAMETER, as Windows 7 without its update
// KB2533623 does, and loads as the system does otherwise. It prints each load asked for, one line
// each: the name asked for, " -> ", and the file loaded or "failed".
#include "systemlibrary.h"

#include <cstdio>

namespace {

HMODULE WINAPI Windows7Loader(const wchar_t* name, HANDLE reserved, DWORD flags)
{
    HMODULE library = nullptr;
    if (flags & LOAD_LIBRARY_SEARCH_SYSTEM32)
        SetLastError(ERROR_INVALID_PARAMETER);
    else
        library = LoadLibraryExW(name, reserved, flags);
    const DWORD error = GetLastError();
    wchar_t path[MAX_PATH] = L"failed";
    if (library)
        GetModuleFileNameW(library, path, MAX_PATH);
    std::printf("%s -> %s\n", Utf8(name).c_str(), Utf8(path).c_str());
    std::fflush(stdout);
    SetLastError(error);
    return library;
}

const bool installed = (UsedLibraryLoader() = Windows7Loader, true);

} // namespace
