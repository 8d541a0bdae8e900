#pragma once
// Failure switches: tests make a chosen platform call or component fail, so
// that every failure branch of the game can be driven.
//
// A switch is a token "Call" or "Call:What", compared without regard to case,
// for example "LoadLibraryA:objhub", "COMCreateInstance:0x8841051a" or
// "SetDisplayMode". Tokens come from the comma-separated environment variable
// RQ5_FAIL and from platformSetFailures (which replaces the earlier list).

// True when the call (for the given subject, which may be null) must fail.
bool platformShouldFail(const char* pszCall, const char* pszWhat = nullptr);

void platformSetFailures(const char* pszList);
