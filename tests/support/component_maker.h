#pragma once
// Components for the tests and benchmarks, made through the loader by
// interface id as the game makes them.
#include <cstdint>

#include "loader_client.h"

// The nId interface of a new component, held by the caller; null when the
// loader, the library or the interface is missing.
template <class TInterface>
TInterface* makeComponent(std::uint32_t nId)
{
    return initLoader() ? makeInterfaceThroughLoader<TInterface>(nId) : nullptr;
}
