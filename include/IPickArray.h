#pragma once
// Declared by the engine for its callers; nothing implements it yet.
#include "K3DExport.h"

class K3D_API IPickArray : public IKUnknown
{
};
