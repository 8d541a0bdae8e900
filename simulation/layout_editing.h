#pragma once
// What the layout editor and the renovation screen do to a store as a whole:
// the checks before a layout is confirmed, Clear, Cancel, applying a saved
// design, and changing the floor's size. The screens call these; tests call
// them without a screen.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "simulation/store_layout.h"

class Shelf;
class Store;

// 0 when the store has a door, a counter and a stock point; else the voice
// clip that names the first thing missing (219, 217, 218).
std::int32_t findMissingLayoutPart(const Store& store);

// Free-standing fixtures take the first walkable cell around them as their
// access cell, and face it.
void assignFreeStandingAccess(Store& store);
// Fixtures standing in the door's way, each once.
std::vector<Shelf*> findFixturesAtDoor(const Store& store);
// Fixtures (not plants) that nobody can reach from the door; the counter also
// needs its cashier's cell behind it reachable.
std::vector<Shelf*> findUnreachableFixtures(const Store& store);
// removeFixture for each (1000 credited each).
void removeFixtures(Store& store, const std::vector<Shelf*>& fixtures);

// The checks of a confirmation in their order, up to the first that needs the
// player: a missing part (its clip), fixtures at the door (always removed
// after a notice), unreachable fixtures (removed only if the player agrees).
// Free-standing fixtures get their access cells on the way.
enum class LayoutReview
{
    MissingPart,
    FixturesAtDoor,
    Unreachable,
    Confirmed,
};
struct LayoutReviewResult
{
    LayoutReview eStep = LayoutReview::Confirmed;
    std::int32_t nClip = 0;
    std::vector<Shelf*> fixtures;
};
LayoutReviewResult reviewLayout(Store& store);

// Takes away the counter, the stock point and every fixture of the array,
// crediting 2500 each; goods of the array fixtures go back to the company.
// Returns the number taken away.
std::uint32_t clearAllFixtures(Store& store);
// Clear: every fixture taken away and the interior reset to the chain's floor;
// walls and door stay.
void clearLayout(Store& store);

// The store and its company as the editor found them: Cancel puts back the
// layout, cash, debt, the month's returns and the warehouse stock exactly.
struct LayoutOpening
{
    std::vector<std::uint8_t> layout;
    std::uint64_t qwCash = 0;
    std::uint64_t qwDebt = 0;
    std::uint32_t nMonthReturns = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> warehouse;  // goods id, stock
};
LayoutOpening takeLayoutOpening(Store& store);
// True when the restored layout has a door (the editor may leave).
bool restoreLayoutOpening(Store& store, const LayoutOpening& opening);

// A saved design's floor size; false when the block is damaged.
bool readDesignSize(const std::uint8_t* pData, std::size_t nSize, std::uint32_t& nWidth, std::uint32_t& nHeight);
enum class DesignStatus
{
    Applied,
    Damaged,
    NoCash,  // clip 227: the store is unchanged
};
// Replaces the store's fixtures with the design's: 2500 credited for every
// fixture taken away, 2500 charged for every one loaded plus 5000, and the
// change of area paid (debt) or refunded (cash) at the store's cell price.
DesignStatus applySavedDesign(Store& store, const std::uint8_t* pData, std::size_t nSize);

// The renovation: the far corner moves in steps of two cells within 16-20.
struct RenovationState
{
    std::uint32_t nStartWidth = 0;
    std::uint32_t nStartHeight = 0;
    std::uint64_t nArea = 0;
};
RenovationState beginRenovation(const Store& store);
// The corner dragged to the cell; true when the size changed (the debt
// follows the area at the cell price).
bool dragRenovationCorner(Store& store, RenovationState& state, LayoutCell cell);
// After the screen: a smaller store with fixtures pays 1000 a cell of change
// and loses what stands outside; the shopping limit follows the size.
void finishRenovation(Store& store, const RenovationState& state);
// Adds a signed amount to the debt; what a lowering finds no debt for goes to cash.
void changeDebt(Store& store, std::int64_t nAmount);
