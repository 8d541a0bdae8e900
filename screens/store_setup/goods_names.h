#pragma once
// Goods names as the shelf screens show them. A name comes from the data
// banks and may be longer than the place it is written into: it is cut,
// never on the middle of a two-byte character.
#include <cstddef>
#include <string>

// Room of a restock row's text: the name, then spaces up to this length.
constexpr std::size_t RESTOCK_ROW_TEXT_BYTES = 44;

// The longest prefix of at most nMaxBytes bytes that splits no character.
std::string cutGoodsName(const std::string& sName, std::size_t nMaxBytes);
// The name cut to the row's room and padded with spaces to fill it.
std::string fillRowName(const std::string& sName);
