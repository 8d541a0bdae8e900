#pragma once
// The management screens as their callers open them: the scene state machine,
// the running game, its toolbar and the store view. Each call builds the
// screen, runs its loop and frees it; the object-style screens (finance
// report, ranking, advertising, customer comments, rival selection) are made,
// run and released inside their call.
#include <cstdint>

class Company;
class GameKernel;
class Shelf;
class StaffMember;
class Store;

// Goods id -1 for none preselected; true when the loop ended with the order
// applied.
bool runPurchaseScreen(GameKernel& kernel, std::int32_t nGoodsId);
// The staff cards of a new store; true when the player confirmed.
bool runStaffingScreen(GameKernel& kernel);
// The staff management screen for the shown store (or none) and the clicked
// member (or none).
void runStaffScreen(GameKernel& kernel, Store* pStore, StaffMember* pMember);
// Moves staff between shifts and stores of the company; true when confirmed.
bool runDispatchScreen(GameKernel& kernel, Company& company);
// Hires ready candidates of the company's pool into the store; true when
// confirmed.
bool runHireScreen(GameKernel& kernel, Company& company, Store* pStore);
// Rearranges the goods slots of one shelf of the shown store.
void runRestockScreen(GameKernel& kernel, Shelf& shelf);
// The finance report of the current year.
void runFinanceScreen(GameKernel& kernel);
// The ranking menu opened at the toolbar button's position.
void runRankingDialog(GameKernel& kernel, std::int32_t x, std::int32_t y);
void runAdvertisingDialog(GameKernel& kernel);
// Customer comments of the clicked cell and the shown store.
void runCustomerListScreen(GameKernel& kernel);
// Set-up of a new game: each stores the next run state.
void runStartBonusScreen(GameKernel& kernel);
void runRivalSelectScreen(GameKernel& kernel);
