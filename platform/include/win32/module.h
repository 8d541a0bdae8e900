#pragma once
// Module loading over the dynamic linker. A Windows library name such as
// "KoraFile32.dll" or "Data\\RQ5INIDLL.DLL" maps onto the shared library of
// the same base name, any case, beside the program ("KoraFile32.so").
#include "win32/types.h"

HMODULE LoadLibraryA(LPCSTR pszFileName);
FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszProcName);
BOOL FreeLibrary(HMODULE hModule);
// With a null module: the full path of the running program.
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR pszFileName, DWORD nSize);
