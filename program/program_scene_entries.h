#pragma once
// The one place that names each screen the scene state machine runs: the
// kernel's own steps, then the views and screens above the kernel.
#include "kernel/scene_entries.h"

SceneEntries makeProgramSceneEntries();
