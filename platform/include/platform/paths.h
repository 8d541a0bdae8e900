#pragma once
// The one place where Windows paths become paths of this machine.
#include <string>

// The full path of the running program.
std::string platformProgramPath();

// The folder that holds the running program (and the component libraries).
std::string platformProgramDirectory();

// Resolves a Windows-style path ("Data\\DB\\MainDB", "data/music/1.XFX") to a
// path of this machine. Separators may be either slash; every component is
// matched without regard to case against what exists. A relative path is
// taken from pszBase, or from the working directory when pszBase is null.
// Components that do not exist yet keep their spelling, so the result also
// serves to create a file. Returns whether the whole path exists.
bool platformResolvePath(const char* pszPath, std::string& sResolved, const char* pszBase = nullptr);

// The same, relative to the program's folder ("beside the program").
bool platformResolveBesideProgram(const char* pszPath, std::string& sResolved);

// Program start-up: a program started from another folder works in its own
// folder when that holds its data (a "Data" folder, in any case) and the
// working directory does not, as a shortcut that starts it in its folder
// would. Files the program names relative to the working directory are then
// found whatever the folder it was started from. True when it moved.
bool platformSettleWorkingDirectory();
