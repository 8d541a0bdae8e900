#pragma once
// A game world without a kernel: the player's chain and rivals with
// furnished, staffed stores of the people fixture, the clock at the start of
// a new game, and a store step for every store.
#include <cstdint>

#include "kernel/game_world.h"
#include "kernel/random_events.h"
#include "people_fixture.h"
#include "simulation/game_random.h"
#include "simulation/store.h"

class TestWorld
{
public:
    TestWorld(std::uint32_t nPlayerStores, std::uint32_t nRivals, std::uint32_t nSeed = 7)
    {
        gameSeedRandom(nSeed);
        g_nLightningCountdown = 0;
        g_fArrivalAccumulator = 0.0f;
        m_world.m_pSimulationHost = &m_host;
        // The record the game world made before the seed; remade so one seed gives one game.
        delete m_world.m_pRandomEvents;
        m_world.m_pRandomEvents = new RandomEvents(nullptr, &m_world.m_date);
        m_world.m_nClock = g_startDate.toMinutes();
        m_world.m_date.fromMinutes(m_world.m_nClock);
        m_world.setStartTime(m_world.m_nClock);
        m_world.m_pPlayerCompany = makeCompany(nPlayerStores);
        for (std::uint32_t i = 0; i < nRivals; ++i) {
            m_world.m_rivals.append(makeCompany(1));
        }
        m_world.m_pRandomEvents->m_pRivals = &m_world.m_rivals;
    }

    Company* makeCompany(std::uint32_t nStores)
    {
        auto* pCompany = new Company;
        pCompany->init(&m_host);
        pCompany->m_qwCash = 1000000;
        pCompany->m_nLoan = 1000000;
        pCompany->startMonth(m_world.m_date.m_nMonth);
        for (std::uint32_t i = 0; i < nStores; ++i) {
            Store* pStore = pCompany->addStore();
            furnishTestStore(*pStore, m_host);
            staffTestStore(*pStore);
        }
        stockTestWarehouse(*pCompany, 500);
        return pCompany;
    }

    // Every store of every company advances nMinutes with a busy street.
    void stepStores(std::uint32_t nMinutes)
    {
        m_host.m_nHour = m_world.m_date.m_nHour;
        m_host.m_nWeather = m_world.m_nWeather;
        CustomerInfo info;
        info.m_anValues = {m_nArrivals, 5, 5, 5, 5};
        auto stepAll = [&](Company& company) {
            for (ListNode* p = company.m_pStores.getHead(); p != nullptr; p = p->getNext()) {
                static_cast<Store*>(p)->simulateStep(nMinutes, info);
            }
        };
        stepAll(*m_world.m_pPlayerCompany);
        for (ListNode* p = m_world.m_rivals.getHead(); p != nullptr; p = p->getNext()) {
            stepAll(*static_cast<Company*>(p));
        }
    }

    PeopleTestHost m_host;
    GameWorld m_world{nullptr};
    std::uint32_t m_nArrivals = 200000;
};
