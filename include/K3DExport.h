#pragma once
// Shared by the 3D engine's interface headers: the export mark of the
// engine library and the Direct3D 7 types its interfaces speak in.
#include "KUnknown.h"
#include "win32/d3d7.h"

// Interfaces, factories and the math toolkit that IK3D exports.
#define K3D_API __attribute__((visibility("default")))
