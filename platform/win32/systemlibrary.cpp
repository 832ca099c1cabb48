#include "systemlibrary.h"

#include <string>

void RestrictDllSearchToSystemFolder()
{
    using SetDefaultDllDirectoriesFunction = BOOL WINAPI(DWORD);
    // kernel32 is always loaded, from the system folder.
    if (auto* restrict = SystemFunction<SetDefaultDllDirectoriesFunction>(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories"))
        restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

LibraryLoader& UsedLibraryLoader()
{
    static LibraryLoader loader = LoadLibraryExW;
    return loader;
}

HMODULE LoadSystemLibrary(const wchar_t* name)
{
    const LibraryLoader load = UsedLibraryLoader();
    if (HMODULE library = load(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return library;
    // Whatever the failure (ERROR_INVALID_PARAMETER where the flag is unknown, or any other), once
    // more by the DLL's full path in the system folder, with the DLL's own imports looked for in
    // that folder first. A DLL missing there fails both ways, and the second's error is the one
    // left.
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    path.resize(length);
    path += L'\\';
    path += name;
    return load(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
