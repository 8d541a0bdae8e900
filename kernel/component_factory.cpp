/*
 * Both functions first make sure the loader is loaded and initialised.
 */
#include "kernel/component_factory.h"

#include "loader_client.h"

void* createComponentInterface(std::uint32_t nId)
{
    return initLoader() ? makeThroughLoader(nId, nullptr) : nullptr;
}

bool loadComponentLoader()
{
    return initLoader();
}
