#pragma once
// Diagnostics of the platform layer, written to standard error.

void platformLog(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// Reports loudly that the layer does not provide a call the program made.
// Returns -1, the status the caller then sees.
int platformUnsupported(const char* pszCall);
