/*
 * Loads every picture of the isometric store view into one sprite bank, then hands that bank, a
 * renderer and the cell frame picture to the kernel. loadStoreViewSprites first frees any earlier
 * set. It then fills the bank in this order: ground cells, fixtures with their draw offsets,
 * company walls and doors, and shop-front pieces; after the renderer is set up on the kernel's
 * canvas come the dolls, markers and dirt. Each picture gets a region mask and depth effect from
 * StoreSprite::prepare, shaped by a fixed table or by the fixture table's footprint codes. The
 * accessors map indices to sprites and give null outside what was loaded.
 */
#include "views/store/store_view_sprites.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kernel/game_kernel.h"
#include "kernel/loading_screen.h"
#include "platform/log.h"
#include "simulation/customer.h"
#include "simulation/store_fixtures.h"
#include "views/store/store_view_renderer.h"

namespace {

// Every region mask that StoreSprite::prepare builds uses this band width.
constexpr std::uint32_t BAND_WIDTH = 44;
constexpr std::int32_t GROUND_GROUP = 1;
constexpr std::int32_t FIXTURE_PICTURE_GROUP = 21;
constexpr std::int32_t FIXTURE_OFFSET_GROUP = 23;
constexpr std::int32_t WALL_PIECE_GROUP = 31;
constexpr std::int32_t MARKER_GROUP = 32;
// Both group tables are indexed by company type 0-5; their size, INDUSTRY_TYPE_ROOM, is why
// industryTypesLoaded caps the loops at six.
constexpr std::int32_t WALL_GROUPS[INDUSTRY_TYPE_ROOM] = {3, 4, 6, 7, 2, 5};
constexpr std::int32_t DOOR_GROUPS[INDUSTRY_TYPE_ROOM] = {9, 10, 12, 13, 8, 11};
constexpr const char* FRAME_FILE = "Data\\icon\\Frame.tyf";

// Industry wall entries 0-7.
constexpr MaskShape INDUSTRY_WALL_MASKS[ValueTable64::ENTRY_COUNT] = {
    {20, 1, 2}, {20, 1, 2}, {42, 2, 1}, {42, 2, 1}, {20, 1, 2}, {42, 2, 1}, {20, 1, 2}, {42, 2, 1}};
// Shop-front pieces by their place within a style (0-11).
constexpr MaskShape WALL_PIECE_MASKS[12] = {{20, 1, 2}, {20, 1, 2}, {42, 2, 1}, {42, 2, 1}, {20, 1, 1}, {20, 1, 1},
                                            {20, 1, 2}, {20, 1, 2}, {42, 2, 1}, {42, 2, 1}, {20, 1, 1}, {20, 1, 1}};
constexpr MaskShape DOOR_MASK{20, 1, 1};
constexpr MaskShape DOLL_MASK{22, 1, 1};
constexpr MaskShape MARKER_MASK{20, 1, 1};

// Loading also runs without a loading screen; the numbers are only progress steps.
void advanceLoading(GameKernel& kernel, std::int32_t n)
{
    if (kernel.m_pLoadingScreen != nullptr) {
        kernel.m_pLoadingScreen->advance(n);
    }
}

void prepare(StoreSprite& sprite, const MaskShape& shape, std::uint32_t nFlags)
{
    sprite.prepare(shape.nCentre, shape.nLeft, shape.nRight, nFlags);
}

// The draw offsets of a fixture: the first span of each orientation's offset
// picture (0, 0 and not read when it has none).
void loadFixtureOffsets(GameKernel& kernel, FixtureTable& table, std::uint32_t i, std::array<bool, 4>& abRead)
{
    // The offset picture of fixture i in orientation index o is group entry 4 x i + o; fixture 2
    // in orientation index 3 reads entry 11.
    for (std::uint32_t o = 0; o < 4; ++o) {
        Picture offset;
        kernel.loadPicture(FIXTURE_OFFSET_GROUP, static_cast<std::int32_t>(4 * i + o), &offset);
        std::int16_t x = 0;
        std::int16_t y = 0;
        // A header is read only when the picture has a span and enough bytes for one. Otherwise
        // both offsets stay 0, and canShowFixture later refuses that orientation.
        abRead[o] = offset.m_nSpanCount > 0 && offset.m_nDataSize >= sizeof(SpanHeader);
        if (abRead[o]) {
            SpanHeader header{};
            std::memcpy(&header, offset.m_pData, sizeof header);
            x = static_cast<std::int16_t>(header.x);
            y = static_cast<std::int16_t>(header.y);
        }
        table.m_apDrawOffsetX[o][i] = x;
        table.m_apDrawOffsetY[o][i] = y;
    }
}

void loadFixtures(GameKernel& kernel, StoreViewSprites& bank)
{
    // The bank is cleared before the null check, so a missing fixture table leaves no fixtures;
    // the final 20 progress steps are then skipped.
    kernel.loadFixtureTable();
    advanceLoading(kernel, 2);
    FixtureTable* pTable = kernel.m_pFixtureTable;
    bank.m_fixtures.clear();
    if (pTable == nullptr) {
        return;
    }
    const std::uint32_t nCount = pTable->m_nShelfCount;
    // The offset arrays are sized to the shelf count before loadFixtureOffsets writes into them by
    // index i.
    for (std::size_t o = 0; o < 4; ++o) {
        pTable->m_apDrawOffsetX[o].assign(nCount, 0);
        pTable->m_apDrawOffsetY[o].assign(nCount, 0);
    }
    for (std::uint32_t i = 0; i < nCount; ++i) {
        auto pSprites = std::make_unique<FixtureSprites>();
        loadFixtureOffsets(kernel, *pTable, i, pSprites->m_abOffsetRead);
        // Fixture i has twelve pictures at entries 12 x i + k, and k / 3 is the orientation index.
        // For k = 7 this gives orientation index 2, so the sprite uses that orientation's x offset
        // and the footprint code stored for picture 7.
        for (std::uint32_t k = 0; k < 12; ++k) {
            StoreSprite& sprite = pSprites->m_sprites[k];
            kernel.loadPicture(FIXTURE_PICTURE_GROUP, static_cast<std::int32_t>(12 * i + k), &sprite.picture);
            const std::uint8_t nCode = pTable->m_apFootprintCodes[k][i];
            const std::uint32_t nOrientation = k / 3;
            // A negative x offset gives centre 0.
            const auto nCentre = static_cast<std::uint32_t>(std::max<std::int16_t>(pTable->m_apDrawOffsetX[nOrientation][i], 0));
            sprite.prepare(nCentre, getShelfFootprintWidth(nCode), getShelfFootprintDepth(nCode), DEPTH_WRITE);
        }
        bank.m_fixtures.push_back(std::move(pSprites));
    }
    advanceLoading(kernel, 20);
}

// A negative type count becomes 0; a count above six is logged once and clamped, so 8 becomes 6.
std::uint32_t industryTypesLoaded(const GameKernel& kernel)
{
    const auto nTypes = static_cast<std::uint32_t>(std::max(kernel.m_nTotalIndustryType, 0));
    if (nTypes > INDUSTRY_TYPE_ROOM) {
        platformLogOnce("store view: company types", "RQ5.ini: %u company types; the store view draws the first %u\n", nTypes,
                        INDUSTRY_TYPE_ROOM);
    }
    return std::min(nTypes, INDUSTRY_TYPE_ROOM);
}

void loadIndustryWalls(GameKernel& kernel, StoreViewSprites& bank)
{
    // Type t takes the eight wall entries of its group, all prepared with depth writes, unlike
    // doors and pieces.
    for (std::uint32_t t = 0; t < industryTypesLoaded(kernel); ++t) {
        auto pWalls = std::make_unique<ValueTable64>();
        for (std::uint32_t b = 0; b < ValueTable64::ENTRY_COUNT; ++b) {
            kernel.loadPicture(WALL_GROUPS[t], static_cast<std::int32_t>(b), &pWalls->m_sprites[b].picture);
            prepare(pWalls->m_sprites[b], INDUSTRY_WALL_MASKS[b], DEPTH_WRITE);
        }
        bank.m_industryWalls.push_back(std::move(pWalls));
    }
    advanceLoading(kernel, 3);
}

void loadIndustryDoors(GameKernel& kernel, StoreViewSprites& bank)
{
    // Two leaves are filled whatever the count says, so the arrays hold two.
    const auto nCount = static_cast<std::uint32_t>(std::max(kernel.m_nDoorTypeCount, 0));
    // A door-type count of 5 gives five leaves per side, but only the first two get pictures; a
    // count of 0 still gives two. The remaining leaves stay unprepared empty sprites.
    const std::size_t nRoom = std::max<std::size_t>(nCount, 2);
    for (std::uint32_t t = 0; t < industryTypesLoaded(kernel); ++t) {
        auto pDoors = std::make_unique<DoorGroup>();
        pDoors->m_nDoorTypeCount = nCount;
        for (std::size_t n = 0; n < nRoom; ++n) {
            pDoors->m_rightLeaves.push_back(std::make_unique<StoreSprite>());
            pDoors->m_leftLeaves.push_back(std::make_unique<StoreSprite>());
        }
        for (std::int32_t n = 0; n < 2; ++n) {
            StoreSprite& right = *pDoors->m_rightLeaves[static_cast<std::size_t>(n)];
            StoreSprite& left = *pDoors->m_leftLeaves[static_cast<std::size_t>(n)];
            // Right leaves are entries 0 and 1 and left leaves are entries 2 and 3 of the type's
            // door group.
            kernel.loadPicture(DOOR_GROUPS[t], n, &right.picture);
            kernel.loadPicture(DOOR_GROUPS[t], 2 + n, &left.picture);
            prepare(right, DOOR_MASK, 0);
            prepare(left, DOOR_MASK, 0);
        }
        bank.m_industryDoors.push_back(std::move(pDoors));
    }
    advanceLoading(kernel, 3);
}

void loadWallPieces(GameKernel& kernel, StoreViewSprites& bank)
{
    // Slots whose entry is -1 (slots 12-15) keep empty sprites.
    for (std::uint32_t nSlot = 0; nSlot < StoreWallSprites::SLOT_COUNT; ++nSlot) {
        const std::int32_t nEntry = StoreWallSprites::entryOfSlot(nSlot);
        if (nEntry < 0) {
            continue;
        }
        StoreSprite& sprite = bank.m_pWallPieces->m_sprites[nSlot];
        kernel.loadPicture(WALL_PIECE_GROUP, nEntry, &sprite.picture);
        // Entries below 12 take place entry % 6; higher entries take (entry - 12) % 12. Slot 30
        // holds entry 26, which gives place 2 and mask {42, 2, 1}.
        const auto nPlace = static_cast<std::uint32_t>(nEntry < 12 ? nEntry % 6 : (nEntry - 12) % 12);
        prepare(sprite, WALL_PIECE_MASKS[nPlace], 0);
    }
    advanceLoading(kernel, 4);
}

// False, with the file named in sError, when a doll file is missing or short.
bool loadDolls(StoreViewSprites& bank, std::string& sError)
{
    // The vector holds 79 x 24 slots, all null at first. Sets from 69 on fill only 20 frames, so
    // their frames 20-23 stay null.
    bank.m_dollSprites.clear();
    bank.m_dollSprites.resize(static_cast<std::size_t>(DOLL_SET_COUNT) * DOLL_FRAME_COUNT);
    for (std::uint32_t nSet = 0; nSet < DOLL_SET_COUNT; ++nSet) {
        const std::string sFile = dollFileName(nSet);
        const std::uint32_t nFrames = nSet < CUSTOMER_DOLL_COUNT + STAFF_DOLL_COUNT ? DOLL_FRAME_COUNT : EXTRA_DOLL_FRAME_COUNT;
        PictureSet set;
        // On the first missing or short file the function returns. The partly filled bank is
        // dropped by the caller's unique_ptr.
        if (!set.load(sFile.c_str())) {
            sError = sFile + " is missing or damaged.";
            return false;
        }
        if (set.m_nCount < nFrames) {
            sError = sFile + " has " + std::to_string(set.m_nCount) + " pictures, " + std::to_string(nFrames) +
                     " are needed.";
            return false;
        }
        for (std::uint32_t f = 0; f < nFrames; ++f) {
            auto pSprite = std::make_unique<StoreSprite>();
            // A null picture in the set leaves the sprite empty but still prepared, so
            // getDollSprite returns it.
            if (set.m_pPictures[f].m_pPicture != nullptr) {
                pSprite->picture = *set.m_pPictures[f].m_pPicture;
            }
            prepare(*pSprite, DOLL_MASK, 0);
            bank.m_dollSprites[static_cast<std::size_t>(nSet) * DOLL_FRAME_COUNT + f] = std::move(pSprite);
        }
    }
    return true;
}

void loadMarkersAndDirt(GameKernel& kernel, StoreViewSprites& bank)
{
    // Markers are entries 0-19 of group 32.
    for (std::uint32_t n = 0; n < MARKER_COUNT; ++n) {
        kernel.loadPicture(MARKER_GROUP, static_cast<std::int32_t>(n), &bank.m_markers[n].picture);
        prepare(bank.m_markers[n], MARKER_MASK, 0);
    }
    for (std::uint32_t n = 0; n < DIRT_KIND_COUNT; ++n) {
        char szFile[64];
        // Dirt files count from 01, so kind 0 reads dirty_flat01.tyf.
        std::snprintf(szFile, sizeof szFile, "Data\\icon\\dirty_flat%02u.tyf", n + 1);
        // An unreadable dirt file is logged once per name, and its sprite is still prepared with
        // an empty picture.
        if (!bank.m_dirt[n].picture.loadFile(szFile)) {
            platformLogOnce(szFile, "%s cannot be read: dirt of kind %u is not drawn\n", szFile, n);
        }
        prepare(bank.m_dirt[n], MARKER_MASK, 0);
    }
    advanceLoading(kernel, 6);
}

} // namespace

// The shape is always recorded, but a mask is built only for a picture with spans and kept only
// when building succeeds; otherwise the earlier mask stays. The heap result is copied and then
// deleted here. depth points at this sprite's own mask and effect at its own depth, which is why
// the type cannot be copied.
void StoreSprite::prepare(std::uint32_t nCentre, std::uint32_t nLeft, std::uint32_t nRight, std::uint32_t nDepthFlags)
{
    shape = MaskShape{nCentre, nLeft, nRight};
    RegionMaskRequest request{BAND_WIDTH, nLeft, nRight, nCentre, &picture, nullptr};
    if (picture.m_nSpanCount > 0 && buildRegionMask(request) && request.m_pResult != nullptr) {
        mask = *request.m_pResult;
        delete request.m_pResult;
    }
    depth = DepthDesc{nDepthFlags, 0, &mask};
    effect = DrawEffect{DRAWEFFECT_DEPTH, 0, 0, &depth};
}

const Picture* ValueTable::getValue(std::uint32_t b) const
{
    return b < m_pictures.size() ? &m_pictures[b] : nullptr;
}

StoreSprite* ValueTable64::getSprite(std::uint32_t b)
{
    return b < ENTRY_COUNT ? &m_sprites[b] : nullptr;
}

StoreSprite* DoorGroup::getRightLeaf(std::uint32_t n) const
{
    return n < m_rightLeaves.size() ? m_rightLeaves[n].get() : nullptr;
}

StoreSprite* DoorGroup::getLeftLeaf(std::uint32_t n) const
{
    return n < m_leftLeaves.size() ? m_leftLeaves[n].get() : nullptr;
}

// Styles 0 and 1 use slots 6 x style + part (0-11). Styles 2-4 use 16 + 12 x (style - 2) + 2 x
// part + facing, so part 3 of style 4 in facing 1 is slot 47. Slots 12-15 never result.
std::int32_t StoreWallSprites::slotOf(std::uint32_t nPart, std::uint32_t nStyle, std::uint32_t nFacing)
{
    if (nPart > 5 || nStyle >= STYLE_COUNT || nFacing > 1) {
        return -1;
    }
    if (nStyle < 2) {
        return static_cast<std::int32_t>(6 * nStyle + nPart);
    }
    return static_cast<std::int32_t>(16 + 12 * (nStyle - 2) + 2 * nPart + nFacing);
}

// This inverts the slot layout: slots 0-11 hold entries 0-11, and slots 16-51 hold entries 12-47,
// so slot 47 holds entry 43.
std::int32_t StoreWallSprites::entryOfSlot(std::uint32_t nSlot)
{
    if (nSlot < 12) {
        return static_cast<std::int32_t>(nSlot);
    }
    if (nSlot < 16 || nSlot >= SLOT_COUNT) {
        return -1;
    }
    return static_cast<std::int32_t>(nSlot - 4);
}

StoreSprite* StoreWallSprites::getSprite(std::uint32_t nPart, std::uint32_t nStyle, std::uint32_t nFacing)
{
    const std::int32_t nSlot = slotOf(nPart, nStyle, nFacing);
    return nSlot < 0 ? nullptr : &m_sprites[static_cast<std::size_t>(nSlot)];
}

Picture* StoreWallSprites::pictureOf(std::uint32_t nPart, std::uint32_t nStyle, std::uint32_t nFacing)
{
    StoreSprite* pSprite = getSprite(nPart, nStyle, nFacing);
    return pSprite != nullptr ? &pSprite->picture : nullptr;
}

StoreSprite* StoreViewSprites::getFixtureSprite(std::uint32_t nIndex, std::uint32_t nOrientation,
                                                std::uint32_t nFillState)
{
    // Orientation and fill state are 1-based, so orientation 4 with fill state 3 picks sprite 11.
    if (nIndex >= m_fixtures.size() || nOrientation < 1 || nOrientation > 4 || nFillState < 1 || nFillState > 3) {
        return nullptr;
    }
    return &m_fixtures[nIndex]->m_sprites[3 * (nOrientation - 1) + (nFillState - 1)];
}

bool StoreViewSprites::canShowFixture(std::uint32_t nIndex, std::uint32_t nOrientation)
{
    const StoreSprite* pSprite = getFixtureSprite(nIndex, nOrientation, FILL_LOW);
    // Indexing m_fixtures here relies on getFixtureSprite having returned non-null, which happens
    // only for a known index and orientation 1-4.
    return pSprite != nullptr && pSprite->picture.m_nSpanCount > 0 && m_fixtures[nIndex]->m_abOffsetRead[nOrientation - 1];
}

ValueTable64* StoreViewSprites::getIndustryWalls(std::int32_t nType)
{
    return nType >= 0 && static_cast<std::size_t>(nType) < m_industryWalls.size() ? m_industryWalls[static_cast<std::size_t>(nType)].get()
                                                                                   : nullptr;
}

DoorGroup* StoreViewSprites::getIndustryDoors(std::int32_t nType)
{
    return nType >= 0 && static_cast<std::size_t>(nType) < m_industryDoors.size() ? m_industryDoors[static_cast<std::size_t>(nType)].get()
                                                                                   : nullptr;
}

StoreSprite* StoreViewSprites::getDollSprite(std::uint32_t nSet, std::int32_t nFrame)
{
    if (nSet >= DOLL_SET_COUNT || nFrame < 0) {
        return nullptr;
    }
    // Frame 30 is drawn as frame 20; a negative frame gives null.
    const auto nShown = static_cast<std::uint32_t>(nFrame) >= DOLL_FRAME_COUNT ? DOLL_FALLBACK_FRAME
                                                                               : static_cast<std::uint32_t>(nFrame);
    const std::size_t n = static_cast<std::size_t>(nSet) * DOLL_FRAME_COUNT + nShown;
    // This is also null for frames 20-23 of sets from 69 on, and for any doll before loadDolls has
    // filled the vector.
    return n < m_dollSprites.size() ? m_dollSprites[n].get() : nullptr;
}

StoreSprite* StoreViewSprites::getMarker(std::uint32_t n)
{
    return n < MARKER_COUNT ? &m_markers[n] : nullptr;
}

StoreSprite* StoreViewSprites::getDirt(std::uint32_t nKind)
{
    return nKind < DIRT_KIND_COUNT ? &m_dirt[nKind] : nullptr;
}

const Picture* getCustomerListSprite(StoreViewSprites* pSprites, const CustomerList& list, std::uint32_t i)
{
    const Customer* pCustomer = list.getAt(i);
    if (pSprites == nullptr || pCustomer == nullptr) {
        return nullptr;
    }
    // The customer's look is used as the doll set.
    const ScreenRecord& record = pCustomer->m_ScreenRecord;
    const StoreSprite* pSprite = pSprites->getDollSprite(record.m_nLook, record.m_nFrame);
    return pSprite != nullptr ? &pSprite->picture : nullptr;
}

std::string dollFileName(std::uint32_t nSet)
{
    const char* pszStem = nullptr;
    std::uint32_t nNumber = 0;
    // Numbering restarts at 01 in each group. Set 8 gives customer_09, set 45 gives shop_01, and
    // set 69 gives rq5_cheat_inside01 with no underscore.
    if (nSet < CUSTOMER_DOLL_COUNT) {
        pszStem = "rq5_draw_doll_customer_";
        nNumber = nSet + 1;
    } else if (nSet < CUSTOMER_DOLL_COUNT + STAFF_DOLL_COUNT) {
        pszStem = "rq5_draw_doll_shop_";
        nNumber = nSet - CUSTOMER_DOLL_COUNT + 1;
    } else if (nSet < DOLL_SET_COUNT) {
        pszStem = "rq5_cheat_inside";
        nNumber = nSet - CUSTOMER_DOLL_COUNT - STAFF_DOLL_COUNT + 1;
    } else {
        return {};
    }
    char szName[96];
    std::snprintf(szName, sizeof szName, "Data\\Actor\\%s%02u.tyf", pszStem, nNumber);
    return szName;
}

bool loadStoreViewSprites(GameKernel& kernel, std::string& sError)
{
    // The old renderer, bank and frame are freed first, so a reload does not keep them and the
    // kernel fields stay null if this call fails.
    releaseStoreViewSprites(kernel);
    auto pFrame = std::make_unique<Picture>();
    // A missing frame picture is only logged; loading goes on.
    if (!pFrame->loadFile(FRAME_FILE)) {
        platformLogOnce(FRAME_FILE, "%s cannot be read: store cells are not framed\n", FRAME_FILE);
    }
    auto pBank = std::make_unique<StoreViewSprites>();
    // The count is clamped to at least 1, and slot i holds group entry i + 1. A count of 5 gives
    // slots 0-3 with entries 1-4; a count of 0 or 1 gives none.
    const auto nGround = static_cast<std::uint32_t>(std::max(kernel.m_nGroundCellCount, 1));
    pBank->m_groundCells.m_pictures.resize(nGround - 1);
    for (std::uint32_t i = 0; i + 1 < nGround; ++i) {
        kernel.loadPicture(GROUND_GROUP, static_cast<std::int32_t>(i + 1), &pBank->m_groundCells.m_pictures[i]);
    }
    advanceLoading(kernel, 2);
    loadFixtures(kernel, *pBank);
    loadIndustryWalls(kernel, *pBank);
    loadIndustryDoors(kernel, *pBank);
    loadWallPieces(kernel, *pBank);

    auto pRenderer = std::make_unique<StoreViewRenderer>();
    // The renderer keeps the bank's raw pointer. This stays valid because the bank is handed to
    // the kernel together with the renderer.
    const StoreViewSetup setup{800, 600, 400, 82, 44, 22, pBank.get(), kernel.m_pCanvas, kernel.m_pScreenCapture};
    if (kernel.m_pCanvas == nullptr || !pRenderer->init(setup)) {
        sError = "The store view has no canvas to draw on.";
        return false;
    }
    if (!loadDolls(*pBank, sError)) {
        return false;
    }
    loadMarkersAndDirt(kernel, *pBank);
    // The kernel receives the three objects only after every step has succeeded.
    kernel.m_pFramePicture = pFrame.release();
    kernel.m_pStoreViewSprites = pBank.release();
    kernel.m_pStoreViewRenderer = pRenderer.release();
    return true;
}

void releaseStoreViewSprites(GameKernel& kernel)
{
    // The renderer is deleted before the bank it points into.
    delete kernel.m_pStoreViewRenderer;
    kernel.m_pStoreViewRenderer = nullptr;
    delete kernel.m_pStoreViewSprites;
    kernel.m_pStoreViewSprites = nullptr;
    delete kernel.m_pFramePicture;
    kernel.m_pFramePicture = nullptr;
}
