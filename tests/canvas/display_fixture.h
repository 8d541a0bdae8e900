#pragma once
// The fixture of the display stand-in tests: clean switches around each test,
// a DirectDraw object made the test's own way, and the surfaces the test
// keeps, released at its end.
#include <deque>

#include <gtest/gtest.h>

#include "display_test_support.h"

class DisplayFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetDisplaySwitches();
        makeDirectDraw();
    }
    void TearDown() override
    {
        releaseAll();
        resetDisplaySwitches();
    }

    // Makes m_pDirectDraw.
    virtual void makeDirectDraw() = 0;

    void releaseAll()
    {
        for (IDirectDrawSurface7* pSurface : m_surfaces) {
            if (pSurface != nullptr) {
                pSurface->Release();
            }
        }
        m_surfaces.clear();
        if (m_pDirectDraw != nullptr) {
            m_pDirectDraw->Release();
            m_pDirectDraw = nullptr;
        }
    }

    // Keeps pSurface, when there is one, for release at the end.
    IDirectDrawSurface7* keep(IDirectDrawSurface7* pSurface)
    {
        if (pSurface != nullptr) {
            m_surfaces.push_back(pSurface);
        }
        return pSurface;
    }

    // An empty place for a surface that is released at the end.
    IDirectDrawSurface7** slot()
    {
        m_surfaces.push_back(nullptr);
        return &m_surfaces.back();
    }

    IDirectDraw7* m_pDirectDraw = nullptr;
    // A deque keeps earlier slots in place as more are taken.
    std::deque<IDirectDrawSurface7*> m_surfaces;
};
