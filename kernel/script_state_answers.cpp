/*
 * Answers a script's state queries by reading the game kernel, the world and the player's company.
 * A query arrives as words: the first names an entry in kQueries and the rest are its argument.
 * checkQuery finds the entry and checks the word count and the argument's form for its Argument
 * kind. answerQuery runs that check, joins the argument words into one string and calls the
 * entry's answer function through an Asked bundle. Each answer writes into the ScriptStateValue
 * and returns true, or sets sError and returns false; the helpers world, player and store set that
 * message when the kernel has no world, the world has no player company, or the store number is
 * out of range.
 */
#include "kernel/script_state_answers.h"

#include <array>
#include <charconv>
#include <filesystem>

#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/save_game.h"
#include "simulation/company.h"
#include "simulation/goods_ledger.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {

// Pairs a run-state value with the word a script uses for it; getRunStateName searches these pairs
// in order.
struct RunStateName
{
    std::int32_t nRunState;
    const char* pszName;
};

// The count in the array type must stay equal to the number of entries listed whenever a state is
// added.
constexpr std::array<RunStateName, 17> kRunStateNames = {{
    {RUNSTATE_QUIT, "quit"},
    {RUNSTATE_TITLE, "title"},
    {RUNSTATE_CITY_SELECT, "city_select"},
    {RUNSTATE_LOAD_GAME, "load_game"},
    {RUNSTATE_START_VIDEO, "start_video"},
    {RUNSTATE_CREDITS, "credits"},
    {RUNSTATE_EXIT, "exit"},
    {RUNSTATE_CHAIN_SELECT, "chain_select"},
    {RUNSTATE_LOGO_EDITOR, "logo_editor"},
    {RUNSTATE_START_BONUS, "start_bonus"},
    {RUNSTATE_RIVAL_SELECT, "rival_select"},
    {RUNSTATE_NEW_GAME, "new_game"},
    {RUNSTATE_RENOVATION, "renovation"},
    {RUNSTATE_LAYOUT_EDITOR, "layout_editor"},
    {RUNSTATE_PURCHASE, "purchase"},
    {RUNSTATE_STAFFING, "staffing"},
    {RUNSTATE_GAME, "game"},
}};

// What a query takes after its name.
enum class Argument
{
    None,
    Store,         // a store's number, 1 for the first
    StoreShift,    // a store's number, then a shift 1-3
    Goods,         // a goods id
    MonthField,    // wages, purchases, advertising, returns, sales
    MonthEndField, // wages, unbooked, cash, debt
    Slot,          // a save slot 0-4
};

// Lives for one answerQuery call only. sArgument holds the argument words joined by single spaces,
// value receives the answer, and sError receives the failure message.
struct Asked
{
    const GameKernel& kernel;
    const std::string& sArgument;
    ScriptStateValue& value;
    std::string& sError;
};

using AnswerFunction = bool (*)(Asked& asked);

// kQueries is made of these entries: pszName is matched against the first word, eArgument picks
// the rule checkArgument applies, and pfnAnswer is called only after that check has passed.
struct Query
{
    const char* pszName;
    Argument eArgument;
    AnswerFunction pfnAnswer;
};

// These lists are the words checkArgument accepts for "month"/"lastmonth" and "monthend".
// answerMonthField and answerMonthEnd choose a figure by the same words, and the last word of each
// list is their fall-through case.
constexpr std::array<const char*, 5> kMonthFields = {"wages", "purchases", "advertising", "returns", "sales"};
constexpr std::array<const char*, 4> kMonthEndFields = {"wages", "unbooked", "cash", "debt"};

template <std::size_t N> bool isOneOf(const std::string& sWord, const std::array<const char*, N>& words)
{
    for (const char* pszWord : words) {
        if (sWord == pszWord) {
            return true;
        }
    }
    return false;
}

// Accepts only a string that is wholly a decimal number, with an optional leading minus. "12"
// gives true and 12, while "12a", "+3" and "" give false; on false nValue may be left unchanged.
bool readNumber(const std::string& sText, std::int64_t& nValue)
{
    const char* pEnd = sText.data() + sText.size();
    const auto [pStop, error] = std::from_chars(sText.data(), pEnd, nValue);
    return error == std::errc() && pStop == pEnd && !sText.empty();
}

// Always returns true, so an answer can end in "pointer != nullptr && number(...)" and fail only
// through its null checks.
bool number(Asked& asked, std::int64_t nValue)
{
    asked.value.nNumber = nValue;
    return true;
}

// Returns null after setting sError when there is no world, so callers can simply return false.
const GameWorld* world(Asked& asked)
{
    if (asked.kernel.m_pGameWorld == nullptr) {
        asked.sError = "there is no game world";
    }
    return asked.kernel.m_pGameWorld;
}

// sError is set only for a missing company; a missing world has already set its own message in
// world().
const Company* player(Asked& asked)
{
    const GameWorld* pWorld = world(asked);
    if (pWorld != nullptr && pWorld->m_pPlayerCompany == nullptr) {
        asked.sError = "there is no player company";
    }
    return pWorld != nullptr ? pWorld->m_pPlayerCompany : nullptr;
}

// Only the first word of the argument is read, so "2 3" from a shift query names store 2.
// checkArgument has already checked the format, which is why the readNumber result is ignored; the
// upper bound needs the player, so it is checked here. For example, "5" with two stores gives
// "there is no store 5 (the player has 2)". Store numbers start at 1, and getStore takes a 0-based
// index.
const Store* store(Asked& asked)
{
    const Company* pPlayer = player(asked);
    if (pPlayer == nullptr) {
        return nullptr;
    }
    std::int64_t nNumber = 0;
    const std::string sStore = asked.sArgument.substr(0, asked.sArgument.find(' '));
    readNumber(sStore, nNumber);
    if (nNumber < 1 || nNumber > pPlayer->getStoreCount()) {
        asked.sError = "there is no store " + sStore + " (the player has " +
                       std::to_string(pPlayer->getStoreCount()) + ")";
        return nullptr;
    }
    return pPlayer->getStore(static_cast<std::uint32_t>(nNumber - 1));
}

// Answers with the run state's script name as text, marked by bWord; nNumber is not written.
bool answerScreen(Asked& asked)
{
    asked.value.bWord = true;
    asked.value.sText = getRunStateName(asked.kernel.m_nRunState);
    return true;
}

// How the last game ended; its world keeps the end until a new game starts.
bool answerGameEnd(Asked& asked)
{
    // Reads the world directly instead of through world(), so having no world answers "none"
    // without an error. Game over is tested first, so a world with both flags set answers
    // "bankrupt".
    const GameWorld* pWorld = asked.kernel.m_pGameWorld;
    asked.value.bWord = true;
    asked.value.sText = pWorld == nullptr                 ? "none"
                        : pWorld->m_bGameOver != 0        ? "bankrupt"
                        : pWorld->m_bGreatSuccess != 0    ? "success"
                                                          : "none";
    return true;
}

bool answerState(Asked& asked)
{
    return number(asked, asked.kernel.m_nRunState);
}

// Month and day are stored counting from 0. With year Y, month index 2 and day index 8, the text
// is "Y/03/09" and the number is Y*10000 + 309, so dates compare in order as numbers.
bool answerDate(Asked& asked)
{
    const GameWorld* pWorld = world(asked);
    if (pWorld == nullptr) {
        return false;
    }
    const GameDate& date = pWorld->m_date;
    const int nMonth = date.m_nMonth + 1;
    const int nDay = date.m_nDay + 1;
    asked.value.sText = std::to_string(date.m_nYear) + (nMonth < 10 ? "/0" : "/") + std::to_string(nMonth) +
                        (nDay < 10 ? "/0" : "/") + std::to_string(nDay);
    return number(asked, std::int64_t{date.m_nYear} * 10000 + nMonth * 100 + nDay);
}

bool answerHour(Asked& asked)
{
    const GameWorld* pWorld = world(asked);
    return pWorld != nullptr && number(asked, pWorld->m_date.m_nHour);
}

// Moves only while the running game plays: a script knows by it that a game
// it loaded has left its loading screen and takes input.
bool answerMinute(Asked& asked)
{
    const GameWorld* pWorld = world(asked);
    return pWorld != nullptr && number(asked, pWorld->m_date.m_nMinute);
}

bool answerCompany(Asked& asked)
{
    const Company* pPlayer = player(asked);
    return pPlayer != nullptr && number(asked, pPlayer->m_nCompanyType);
}

bool answerRivals(Asked& asked)
{
    const GameWorld* pWorld = world(asked);
    return pWorld != nullptr && number(asked, pWorld->m_rivals.getCount());
}

bool answerCash(Asked& asked)
{
    const Company* pPlayer = player(asked);
    return pPlayer != nullptr && number(asked, static_cast<std::int64_t>(pPlayer->m_qwCash));
}

bool answerDebt(Asked& asked)
{
    const Company* pPlayer = player(asked);
    return pPlayer != nullptr && number(asked, static_cast<std::int64_t>(pPlayer->m_qwDebt));
}

bool answerLoan(Asked& asked)
{
    const Company* pPlayer = player(asked);
    return pPlayer != nullptr && number(asked, pPlayer->m_nLoan);
}

// A figure of every rival chain together.
template <typename Figure> bool answerOverRivals(Asked& asked, Figure figure)
{
    const GameWorld* pWorld = world(asked);
    if (pWorld == nullptr) {
        return false;
    }
    std::int64_t nTotal = 0;
    for (const ListNode* p = pWorld->m_rivals.getHead(); p != nullptr; p = p->getNext()) {
        nTotal += figure(*static_cast<const Company*>(p));
    }
    return number(asked, nTotal);
}

bool answerRivalStores(Asked& asked)
{
    return answerOverRivals(asked, [](const Company& rival) { return std::int64_t{rival.getStoreCount()}; });
}

bool answerStores(Asked& asked)
{
    const Company* pPlayer = player(asked);
    return pPlayer != nullptr && number(asked, pPlayer->getStoreCount());
}

bool answerWarehouse(Asked& asked)
{
    const Company* pPlayer = player(asked);
    return pPlayer != nullptr && number(asked, pPlayer->getWarehouseStock());
}

bool answerWarehouseSpace(Asked& asked)
{
    const Company* pPlayer = player(asked);
    // The capacity is widened to a signed 64-bit value before the stock is subtracted, so the
    // result can be negative instead of wrapping.
    return pPlayer != nullptr &&
           number(asked, static_cast<std::int64_t>(pPlayer->getWarehouseCapacity()) - pPlayer->getWarehouseStock());
}

// The manager and the staff of the three shifts.
bool answerStaff(Asked& asked)
{
    const Store* pStore = store(asked);
    if (pStore == nullptr) {
        return false;
    }
    // A manager counts as one, and a null shift list counts as none. A manager plus shifts of 2, 3
    // and 0 answers 6.
    std::int64_t nStaff = pStore->m_pManager != nullptr ? 1 : 0;
    for (const LinkedList* pShift : pStore->m_apShiftStaff) {
        nStaff += pShift != nullptr ? pShift->getCount() : 0;
    }
    return number(asked, nStaff);
}

// 1 while the store does business, 0 while it is closed (for alterations).
bool answerOpen(Asked& asked)
{
    const Store* pStore = store(asked);
    return pStore != nullptr && number(asked, pStore->m_bSuspended == 0 ? 1 : 0);
}

// The goods on the store's shelves and counter, counted slot by slot.
bool answerShelved(Asked& asked)
{
    const Store* pStore = store(asked);
    if (pStore == nullptr) {
        return false;
    }
    std::int64_t nGoods = 0;
    // Shelf index 0 is skipped, just as answerFixtures counts m_nShelfCount - 1 shelves. The inner
    // loop is also bounded by SHELF_SLOT_COUNT, so a larger slot count never reads past m_apSlots.
    // Empty slots add nothing.
    for (std::uint32_t i = 1; i < pStore->m_nShelfCount; ++i) {
        const Shelf* pShelf = pStore->m_ppShelves[i];
        for (std::uint32_t n = 0; pShelf != nullptr && n < pShelf->m_nSlotCount && n < SHELF_SLOT_COUNT; ++n) {
            nGoods += pShelf->m_apSlots[n] != nullptr ? pShelf->m_apSlots[n]->m_nQuantity : 0;
        }
    }
    return number(asked, nGoods);
}

// The fixtures placed in the store: shelves, fridges, the counter and the stock point.
bool answerFixtures(Asked& asked)
{
    const Store* pStore = store(asked);
    if (pStore == nullptr) {
        return false;
    }
    // The guard makes a shelf count of 0 give 0 shelves. A count of 4 with a counter and no stock
    // point answers 3 + 1 + 0 = 4.
    const std::int64_t nShelves = pStore->m_nShelfCount > 0 ? pStore->m_nShelfCount - 1 : 0;
    return number(asked, nShelves + (pStore->m_pCounter != nullptr ? 1 : 0) + (pStore->m_pStockPoint != nullptr ? 1 : 0));
}

// The staff of one shift (1-3, as the staffing screen counts them).
bool answerShift(Asked& asked)
{
    const Store* pStore = store(asked);
    if (pStore == nullptr) {
        return false;
    }
    // The argument reaches here as "S K", and the part after the first space is the shift.
    // checkArgument limited it to 1-3, so the index is 0-2.
    const std::size_t nSpace = asked.sArgument.find(' ');
    std::int64_t nShift = 0;
    readNumber(asked.sArgument.substr(nSpace + 1), nShift);
    const LinkedList* pShift = pStore->m_apShiftStaff[static_cast<std::size_t>(nShift - 1)];
    return number(asked, pShift != nullptr ? pShift->getCount() : 0);
}

// The shift on duty, 1-3.
bool answerOnShift(Asked& asked)
{
    const Store* pStore = store(asked);
    // m_nShift counts from 0, and the answer counts from 1, as the staffing screen does.
    return pStore != nullptr && number(asked, std::int64_t{pStore->m_nShift} + 1);
}

// The dirt spots on the store's floor that nobody has taken to clean yet.
bool answerDirt(Asked& asked)
{
    const Store* pStore = store(asked);
    return pStore != nullptr && number(asked, static_cast<std::int64_t>(pStore->m_vDirtSpots.size()));
}

// 0 day, 1 dusk, 2 night.
bool answerDayPhase(Asked& asked)
{
    const GameWorld* pWorld = world(asked);
    return pWorld != nullptr && number(asked, pWorld->m_nDayPhase);
}

// Returns null when the company has no ledger, so the goods loops below run zero times.
const GoodsLine* firstGoodsLine(const Company& company)
{
    return company.m_pLedger != nullptr ? company.m_pLedger->m_goodsLines.getHead() : nullptr;
}

// The player's sale price of one goods.
bool answerPrice(Asked& asked)
{
    const Company* pPlayer = player(asked);
    if (pPlayer == nullptr) {
        return false;
    }
    std::int64_t nGoods = 0;
    readNumber(asked.sArgument, nGoods);
    // Linear search by goods id. A missing ledger or id ends in the error below, naming the
    // argument as the script wrote it.
    for (const GoodsLine* p = firstGoodsLine(*pPlayer); p != nullptr; p = static_cast<const GoodsLine*>(p->getNext())) {
        if (p->m_nGoodsId == nGoods) {
            return number(asked, p->m_nPrice);
        }
    }
    asked.sError = "the player's ledger has no goods " + asked.sArgument;
    return false;
}

// The player's sale prices of every goods together.
bool answerPrices(Asked& asked)
{
    const Company* pPlayer = player(asked);
    if (pPlayer == nullptr) {
        return false;
    }
    std::int64_t nTotal = 0;
    for (const GoodsLine* p = firstGoodsLine(*pPlayer); p != nullptr; p = static_cast<const GoodsLine*>(p->getNext())) {
        nTotal += p->m_nPrice;
    }
    return number(asked, nTotal);
}

bool answerReputation(Asked& asked)
{
    const Company* pPlayer = player(asked);
    return pPlayer != nullptr && number(asked, pPlayer->m_nReputation);
}

bool answerRivalCash(Asked& asked)
{
    return answerOverRivals(asked, [](const Company& rival) { return static_cast<std::int64_t>(rival.m_qwCash); });
}

bool answerMonths(Asked& asked)
{
    const Company* pPlayer = player(asked);
    return pPlayer != nullptr && number(asked, pPlayer->m_pHistory != nullptr ? pPlayer->m_pHistory->getCount() : 0);
}

// Every word other than the four tested falls through to turnover; checkArgument allows only
// "sales" there.
bool answerMonthField(Asked& asked, const MonthRecord* pRecord)
{
    if (pRecord == nullptr) {
        asked.sError = "there is no such month record";
        return false;
    }
    const std::string& sField = asked.sArgument;
    return number(asked, sField == "wages"         ? pRecord->getPersonnelCost()
                         : sField == "purchases"   ? pRecord->getPurchaseCost()
                         : sField == "advertising" ? pRecord->getAdvertisingCost()
                         : sField == "returns"     ? pRecord->getReturnValue()
                                                   : pRecord->getTurnover());
}

// The current month's record.
bool answerMonth(Asked& asked)
{
    const Company* pPlayer = player(asked);
    return pPlayer != nullptr &&
           answerMonthField(asked, pPlayer->m_pHistory != nullptr ? pPlayer->m_pHistory->getCurrent() : nullptr);
}

// The record of the month the last month end closed: the one before the current.
bool answerLastMonth(Asked& asked)
{
    const Company* pPlayer = player(asked);
    if (pPlayer == nullptr) {
        return false;
    }
    const MonthRecord* pBefore = nullptr;
    // Stops at the record whose next record is the last one. With records A, B and C, pBefore is
    // B; with only one record it stays null and answerMonthField reports that there is no such
    // month record.
    for (const MonthRecord* p = pPlayer->m_pHistory != nullptr ? pPlayer->m_pHistory->getFirst() : nullptr; p != nullptr && p->getNextRecord() != nullptr;
         p = p->getNextRecord()) {
        pBefore = p;
    }
    return answerMonthField(asked, pBefore);
}

bool answerMonthEnds(Asked& asked)
{
    const GameWorld* pWorld = world(asked);
    // Counts the month ends kept in the world's month-end money. answerAllMonthEnds reads the
    // kernel's own counter instead and needs no world.
    return pWorld != nullptr && number(asked, pWorld->m_monthEndMoney.nCount);
}

bool answerAllMonthEnds(Asked& asked)
{
    return number(asked, asked.kernel.m_nMonthEndsRun);
}

bool answerQuestion(Asked& asked)
{
    return number(asked, asked.kernel.m_bQuestionAsked);
}

bool answerMonthEnd(Asked& asked)
{
    const GameWorld* pWorld = world(asked);
    if (pWorld == nullptr) {
        return false;
    }
    const MonthEndMoney& money = pWorld->m_monthEndMoney;
    // The month-end figures are only read once at least one month end has been counted, so a fresh
    // game gives an error instead of zeros.
    if (money.nCount == 0) {
        asked.sError = "no month end has run in this game";
        return false;
    }
    const std::string& sField = asked.sArgument;
    // Any word not tested falls through to nDebtAfter; checkArgument allows only "debt" there.
    return number(asked, sField == "wages"      ? money.nWagesBooked
                         : sField == "unbooked" ? money.getUnbooked()
                         : sField == "cash"     ? money.nCashAfter
                                                : money.nDebtAfter);
}

// The size of a slot's file; 0 when there is none.
bool answerSaved(Asked& asked)
{
    std::int64_t nSlot = 0;
    // checkArgument has already limited the slot to 0 up to SAVE_SLOT_COUNT - 1.
    readNumber(asked.sArgument, nSlot);
    std::error_code error;
    // The error_code overload of file_size reports failure instead of throwing, so a missing file
    // answers 0.
    const std::uintmax_t nSize =
        std::filesystem::file_size(getSaveSlotPath(getProgramFolder(), static_cast<std::int32_t>(nSlot)), error);
    return number(asked, error ? 0 : static_cast<std::int64_t>(nSize));
}

// findQuery returns the first entry whose name matches, so names must not repeat. The array size
// must match the number of entries.
constexpr std::array<Query, 35> kQueries = {{
    {"screen", Argument::None, answerScreen},
    {"gameend", Argument::None, answerGameEnd},
    {"state", Argument::None, answerState},
    {"date", Argument::None, answerDate},
    {"hour", Argument::None, answerHour},
    {"minute", Argument::None, answerMinute},
    {"company", Argument::None, answerCompany},
    {"rivals", Argument::None, answerRivals},
    {"rivalstores", Argument::None, answerRivalStores},
    {"cash", Argument::None, answerCash},
    {"debt", Argument::None, answerDebt},
    {"loan", Argument::None, answerLoan},
    {"stores", Argument::None, answerStores},
    {"warehouse", Argument::None, answerWarehouse},
    {"warehousespace", Argument::None, answerWarehouseSpace},
    {"staff", Argument::Store, answerStaff},
    {"open", Argument::Store, answerOpen},
    {"shelved", Argument::Store, answerShelved},
    {"fixtures", Argument::Store, answerFixtures},
    {"shift", Argument::StoreShift, answerShift},
    {"onshift", Argument::Store, answerOnShift},
    {"dirt", Argument::Store, answerDirt},
    {"dayphase", Argument::None, answerDayPhase},
    {"price", Argument::Goods, answerPrice},
    {"prices", Argument::None, answerPrices},
    {"reputation", Argument::None, answerReputation},
    {"rivalcash", Argument::None, answerRivalCash},
    {"months", Argument::None, answerMonths},
    {"month", Argument::MonthField, answerMonth},
    {"lastmonth", Argument::MonthField, answerLastMonth},
    {"monthends", Argument::None, answerMonthEnds},
    {"allmonthends", Argument::None, answerAllMonthEnds},
    {"question", Argument::None, answerQuestion},
    {"monthend", Argument::MonthEndField, answerMonthEnd},
    {"saved", Argument::Slot, answerSaved},
}};

const Query* findQuery(const std::string& sName)
{
    for (const Query& query : kQueries) {
        if (sName == query.pszName) {
            return &query;
        }
    }
    return nullptr;
}

// The expected word count includes the query name: 1 for None, 3 for StoreShift and 2 otherwise.
// "staff" alone fails with "takes one argument". words[0] exists because checkQuery rejects an
// empty query first.
bool checkArgument(Argument eArgument, const std::vector<std::string>& words, std::string& sError)
{
    const std::size_t nWanted = eArgument == Argument::None ? 1 : eArgument == Argument::StoreShift ? 3 : 2;
    if (words.size() != nWanted) {
        sError = "\"" + words[0] + "\" takes " +
                 (nWanted == 1 ? "no argument" : nWanted == 2 ? "one argument" : "two arguments");
        return false;
    }
    std::int64_t nNumber = 0;
    switch (eArgument) {
    case Argument::None:
        return true;
    case Argument::Store:
        // Only the lower bound is checked here; store() checks the upper bound against the
        // player's store count.
        if (readNumber(words[1], nNumber) && nNumber >= 1) {
            return true;
        }
        sError = "a store's number starts at 1";
        return false;
    case Argument::StoreShift:
        // nNumber is reused, so the range 1-3 applies to the shift. "shift 2 4" fails, and so does
        // "shift 0 2".
        if (readNumber(words[1], nNumber) && nNumber >= 1 && readNumber(words[2], nNumber) && nNumber >= 1 &&
            nNumber <= 3) {
            return true;
        }
        sError = "a store's number starts at 1, a shift is 1-3";
        return false;
    case Argument::Goods:
        if (readNumber(words[1], nNumber) && nNumber >= 0) {
            return true;
        }
        sError = "a goods id is a number";
        return false;
    case Argument::Slot:
        if (readNumber(words[1], nNumber) && nNumber >= 0 && nNumber < SAVE_SLOT_COUNT) {
            return true;
        }
        sError = "a save slot is 0-4";
        return false;
    case Argument::MonthField:
        if (isOneOf(words[1], kMonthFields)) {
            return true;
        }
        sError = "a month's field is wages, purchases, advertising, returns or sales";
        return false;
    case Argument::MonthEndField:
        if (isOneOf(words[1], kMonthEndFields)) {
            return true;
        }
        sError = "a month end's field is wages, unbooked, cash or debt";
        return false;
    }
    // Reached only for a value outside the listed kinds.
    return false;
}

} // namespace

// Linear search; "unknown" is returned for any value with no entry.
const char* getRunStateName(std::int32_t nRunState)
{
    for (const RunStateName& name : kRunStateNames) {
        if (name.nRunState == nRunState) {
            return name.pszName;
        }
    }
    return "unknown";
}

// An empty word list reports the query as "" instead of indexing words[0].
bool KernelStateAnswers::checkQuery(const std::vector<std::string>& words, std::string& sError) const
{
    const Query* pQuery = words.empty() ? nullptr : findQuery(words[0]);
    if (pQuery == nullptr) {
        sError = "the game answers no query \"" + (words.empty() ? std::string() : words[0]) + "\"";
        return false;
    }
    return checkArgument(pQuery->eArgument, words, sError);
}

bool KernelStateAnswers::answerQuery(const std::vector<std::string>& words, ScriptStateValue& value,
                                     std::string& sError) const
{
    // Every argument rule is enforced here, so the answer functions can read their arguments
    // without checking them again.
    if (!checkQuery(words, sError)) {
        return false;
    }
    // A store and a shift reach the answer as "S K".
    const std::string sArgument = words.size() > 2 ? words[1] + " " + words[2] : words.size() > 1 ? words[1] : "";
    Asked asked{m_kernel, sArgument, value, sError};
    // findQuery cannot return null here, because checkQuery found the same name.
    return findQuery(words[0])->pfnAnswer(asked);
}
