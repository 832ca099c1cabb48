// Usage: dllprobe.exe NAME
// Loads the DLL NAME as a program that imports it, or loads it by its name alone, finds it: the
// program's folder first for any DLL that is not one of the system's KnownDLLs. Exits with 0 when
// it was loaded.
#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    return argc == 2 && LoadLibraryW(argv[1]) ? 0 : 1;
}
