#pragma once
// The kernel's store-view services: which store the view shows, a frame of
// it in the running game, the darkened backdrop behind a dialog and the view
// again afterwards, clicks on store cells (staff, customers, shelves) and the
// short store animation of the city effects. The kernel keeps the fields;
// the drawing is here, above it.
#include <cstdint>

#include "views/store/store_view_renderer.h"

class GameKernel;
class Shelf;
class Store;

// Company types 0-5 map to themselves; any other value to -1.
std::int32_t mapCompanyType(std::int32_t nType);

// Null hides the view (false); a store is drawn, cached and shown (true).
bool setVisibleStore(GameKernel& kernel, Store* pStore);
// One running-game frame of the shown store over its cached layer. False.
bool drawStoreInRunningState(GameKernel& kernel);
// Black, the city map when the game world has one, the shown store with its
// people, darkened to half into the screen capture dialogs draw over. True.
bool redrawStoreViewBackdrop(GameKernel& kernel);
// After a dialog: black and the shown store again. Nonzero when one is shown.
// The city map into the kernel's canvas, when the game has one.
void drawCityMap(GameKernel& kernel);
bool redrawStoreView(GameKernel& kernel);
// The mouse point packed as x | y << 16; button 1 a left press. False when the
// point is off the store grid. The cell under the mouse is framed on the
// shown canvas unless bFrameSeen is false: a frame nobody sees draws nothing,
// and the next seen one puts the static layer back before it draws.
bool clickStoreView(GameKernel& kernel, std::uint32_t nPoint, std::int32_t nButton, bool bFrameSeen = true);
// The staff screen of a staff member on the cell, else the customer comments
// of the customers on it; true when one was opened.
bool openPeopleDialogAt(GameKernel& kernel, StoreCell cell, Store* pStore);
// The shelf panel of the fixture on the cell: its walk-grid byte must name
// one of the store's shelves (or 250, the counter). True when opened.
bool openShelfDialogAt(GameKernel& kernel, StoreCell cell, Store* pStore);
// The shelf a walk-grid byte names in the store, or null: 1 to the shelf
// count - 1 index the shelves, 250 the counter; anything else is none.
Shelf* findShelfForWalkByte(Store* pStore, std::uint8_t nByte);
// Up to 180 frames of a store with a crowd and a special visit; a mouse
// button ends it. The shown store is put back afterwards.
void playStoreAnimation(GameKernel& kernel, std::uint32_t nKind, Store* pStore);
