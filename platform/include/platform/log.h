#pragma once
// Diagnostics of the platform layer, written to standard error.

void platformLog(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// The same, but only the first time for a given key in the life of the
// program: damage found again every frame is reported once. False when the
// key was reported before.
bool platformLogOnce(const char* pszKey, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

// Names a data file the program found missing or damaged and goes on
// without it (or with what it could read): once per file and run. False when
// the file was named before.
bool platformLogDamagedFile(const char* pszPath, const char* pszWhy);

// Reports loudly that the layer does not provide a call the program made.
// Returns -1, the status the caller then sees.
int platformUnsupported(const char* pszCall);
