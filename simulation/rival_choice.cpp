/*
 * Keeps the player's choice of rival chains as one flag per chain type and turns it into
 * companies. Only types below RIVAL_CHAIN_COUNT that differ from the player's type can be set.
 * addChosenRivals then walks the flags in type order and appends one initialised Company per set
 * flag, taking its type from the flag's index.
 */
#include "simulation/rival_choice.h"

#include "simulation/company.h"

bool isRivalChoosable(std::uint32_t nPlayerType, std::uint32_t nType)
{
    return nType < RIVAL_CHAIN_COUNT && nType != nPlayerType;
}

bool setRivalChosen(RivalChoice& choice, std::uint32_t nPlayerType, std::uint32_t nType, bool bChosen)
{
    if (!isRivalChoosable(nPlayerType, nType)) {
        // A type that is not choosable but is still inside the array (the player's own, or 4 and
        // 5) is forced clear. A type past the array is not written.
        if (nType < choice.size()) {
            choice[nType] = 0;
        }
        return false;
    }
    choice[nType] = bChosen ? 1 : 0;
    return true;
}

bool isAnyRivalChosen(const RivalChoice& choice)
{
    for (std::uint8_t bChosen : choice) {
        if (bChosen != 0) {
            return true;
        }
    }
    return false;
}

std::uint32_t addChosenRivals(LinkedList& rivals, const RivalChoice& choice, ISimulationHost* pHost)
{
    std::uint32_t nAdded = 0;
    for (std::uint32_t k = 0; k < choice.size(); ++k) {
        if (choice[k] == 0) {
            continue;
        }
        // The new company is handed to the list here and is not deleted by this function.
        auto* pRival = new Company;
        pRival->init(pHost);
        pRival->m_nCompanyType = k;
        rivals.append(pRival);
        ++nAdded;
    }
    return nAdded;
}
