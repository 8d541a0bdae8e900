#pragma once
// Making a component through the loader, as every caller of the game does:
// load the loader, COMInit with 0, create by id, QueryInterface for the same
// id into the caller's pointer and release the loader's reference.
#include <cstdint>

#include "KUnknown.h"

// The interface asked for (as QueryInterface stored it), holding one
// reference, or null when the loader, the component or the interface is missing.
void* createComponentInterface(std::uint32_t nId);

template <class TInterface>
TInterface* createComponent(std::uint32_t nId)
{
    return static_cast<TInterface*>(createComponentInterface(nId));
}

// Loads the loader library and calls its COMInit with 0, as the kernel's
// start-up, intro and video playback do; false when the loader is missing.
bool loadComponentLoader();
