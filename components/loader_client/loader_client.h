#pragma once
// Making a component the way the game's callers do: load the loader by name,
// COMCreateInstance, QueryInterface for the same id, release the loader's
// reference.
#include <cstdint>

// Loads the loader and calls its COMInit; false when the loader or the
// function cannot be had.
bool initLoader();

// The nId interface of a new component, or null when the loader, the
// component or the interface cannot be had.
void* makeThroughLoader(std::uint32_t nId, void* pArg);

// Calls the loader's COMRelease for an id.
void releaseThroughLoader(std::uint32_t nId);

// makeThroughLoader for a caller that knows the interface's type.
template <class TInterface>
TInterface* makeInterfaceThroughLoader(std::uint32_t nId, void* pArg = nullptr)
{
    return static_cast<TInterface*>(makeThroughLoader(nId, pArg));
}
