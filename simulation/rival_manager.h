#pragma once
// The rival chains' AI state. The rival turns come with the rivals' own
// work; for now it holds what the game world makes and resets: its list.
#include "canvas/linked_list.h"

class RivalManager
{
public:
    RivalManager() = default;
    RivalManager(const RivalManager&) = delete;
    RivalManager& operator=(const RivalManager&) = delete;

    // The rivals' stores the AI tracks; empty until the rival turns exist.
    LinkedList m_storeList;
};
