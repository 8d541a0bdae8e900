#pragma once
// A contact sheet of the kit: a few pictures of every kind it draws.
#include "art_kit.h"

ArtCanvas artContactSheet();
