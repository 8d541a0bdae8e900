// Advertising media, ticking and buying.
#include "simulation/advertising_rules.h"


#include "platform/big5.h"

namespace {

// One advertising medium with its display name and monthly list price.
struct Medium
{
    const char* pszName;
    std::uint32_t nPrice;
};

const Medium& medium(std::uint32_t nMedium)
{
    static const Medium media[ADVERTISING_MEDIA] = {
        {big5Text("折扣優惠卷"), 6000},  {big5Text("電子郵件"), 10000}, {big5Text("傳單"), 14000},
        {big5Text("熱氣球"), 20000},     {big5Text("電台廣播"), 30000}, {big5Text("報章雜誌"), 40000},
        {big5Text("車廂廣告"), 50000},   {big5Text("電視廣告"), 60000}, {big5Text("公益廣告"), 70000},
        {big5Text("一日店長"), 100000},
    };
    // The index wraps modulo the media count, so an out-of-range medium such as 12 reads medium 2
    // instead of going past the table.
    return media[nMedium % ADVERTISING_MEDIA];
}

} // namespace

const char* getAdvertisingMediumName(std::uint32_t nMedium)
{
    return medium(nMedium).pszName;
}

std::uint32_t getAdvertisingListPrice(std::uint32_t nMedium)
{
    return medium(nMedium).nPrice;
}

std::int32_t getAdvertisingPrice(const Company& company, std::uint32_t nMedium)
{
    // For example, a list price of 14000 with a factor of 0.8 gives 11200.
    const double dPrice =
        static_cast<double>(std::int64_t{getAdvertisingListPrice(nMedium)}) * company.m_fAdvertisingFactor;
    // A product that is zero or negative, such as from a zero factor, gives 0; otherwise the
    // fraction is cut off.
    return dPrice > 0.0 ? static_cast<std::int32_t>(static_cast<std::int64_t>(dPrice)) : 0;
}

std::uint32_t countOfferedMedia(const Company& company, bool bAllUnlocked)
{
    if (bAllUnlocked) {
        return ADVERTISING_MEDIA;
    }
    // One medium per store, capped at the media count: three stores offer media 0-2, and a company
    // with no stores is offered none.
    return company.getStoreCount() < ADVERTISING_MEDIA ? company.getStoreCount() : ADVERTISING_MEDIA;
}

AdvertisingTicks startTicks(std::uint32_t nRunningBits)
{
    AdvertisingTicks ticks;
    for (std::uint32_t i = 0; i < ADVERTISING_MEDIA; ++i) {
        // Bits are scanned from medium 0 upward, so when too many are set only the lowest ones are
        // kept. Bits beyond the media count are never looked at.
        if ((nRunningBits & (1u << i)) != 0 && ticks.nCount < std::int32_t{ADVERTISING_MAX_RUNNING}) {
            ticks.nBits |= 1u << i;
            ++ticks.nCount;
        }
    }
    return ticks;
}

bool tickMedium(AdvertisingTicks& ticks, std::uint32_t nMedium, bool bTicked)
{
    const std::uint32_t nBit = 1u << (nMedium % ADVERTISING_MEDIA);
    if (bTicked) {
        // Ticking a medium that is already ticked succeeds without counting it twice.
        if ((ticks.nBits & nBit) != 0) {
            return true;
        }
        if (ticks.nCount >= std::int32_t{ADVERTISING_MAX_RUNNING}) {
            return false;
        }
        ++ticks.nCount;
        ticks.nBits |= nBit;
        return true;
    }
    // Unticking a medium that was never ticked changes nothing and still succeeds; the count check
    // keeps the count from going below zero.
    if ((ticks.nBits & nBit) != 0 && ticks.nCount > 0) {
        --ticks.nCount;
        ticks.nBits &= ~nBit;
    }
    return true;
}

std::int32_t buyAdvertising(Company& company, std::uint32_t nTickedBits, std::uint64_t nNow)
{
    for (std::uint32_t i = 0; i < ADVERTISING_MEDIA; ++i) {
        const std::uint32_t nBit = 1u << i;
        // Only media that are ticked and not already running are charged, so a medium that keeps
        // running costs nothing here.
        if ((nTickedBits & nBit) == 0 || (company.m_dwAdvertisingBits & nBit) != 0) {
            continue;
        }
        const std::int32_t nCost = getAdvertisingPrice(company, i);
        company.m_qwDebt += static_cast<std::uint64_t>(std::int64_t{nCost});
        company.addAdvertisingCost(static_cast<std::uint32_t>(nCost));
        company.m_aqwAdvertisingTime[i] = nNow;
    }
    // The running bits are set only after the loop, because the test above must read the old
    // running bits.
    company.m_dwAdvertisingBits = nTickedBits;
    // The comparison is signed, and the warning clip is returned when cash falls below the new
    // debt.
    return static_cast<std::int64_t>(company.m_qwCash) < static_cast<std::int64_t>(company.m_qwDebt)
               ? CLIP_ADVERTISING_DEBT_WARNING
               : 0;
}

std::int32_t countAdvertisingVisit(std::uint32_t& nVisits)
{
    // Past the greeted openings the counter stops growing, so it cannot overflow.
    if (nVisits > ADVERTISING_GREETED_VISITS) {
        return 0;
    }
    ++nVisits;
    // For example, the first opening (0 to 1) gives clip 280 and the fifth gives 284. The sixth
    // raises the count to 6 and gives 0, and every later call returns 0 at once.
    return nVisits <= ADVERTISING_GREETED_VISITS
               ? CLIP_FIRST_ADVERTISING_GREETING - 1 + static_cast<std::int32_t>(nVisits)
               : 0;
}
