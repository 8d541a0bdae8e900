#pragma once
// How the front end turns a bank name into the path it opens.
#include <string>

// True for "\x", "/x" and "C:x".
bool isAbsoluteBankName(const std::string& sName);

// The folder part of a program path, separator included: up to the last '/',
// else the last '\', else the first ':'; empty when it has none.
std::string programFolderOf(const std::string& sProgramPath);

// An absolute name as it is; a relative one after the running program's folder.
std::string resolveBankName(const std::string& sName);
