#pragma once
// Loading the goods table (simulation/goods_catalogue.h) at start-up: the
// new-goods list and its banks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pictures/picsource.h"
#include "simulation/goods_catalogue.h"

constexpr const char* NEW_GOODS_LIST = "Data\\DB\\NewGoods\\NewGoods.ini";
constexpr std::uint32_t NEW_GOODS_NAME_SIZE = 16;
// Bounds on counts read from files, far above any real catalogue.
constexpr std::int32_t MAX_GOODS = 65536;
constexpr std::int32_t MAX_GOODS_THEMES = 255;

struct NewGoodsBankRecord
{
    std::string sName;
    std::uint32_t nGoodsCount;
};

// Reads a whole file, its path resolved as every game path is; false when
// it cannot be opened or read.
bool readWholeFile(const char* pszPath, std::vector<std::uint8_t>& bytes);

// Reads the list file's records; records whose name is not a plain file
// name (no terminating zero, a separator or "..") are left out. False when
// the data is shorter than its count says.
bool parseNewGoodsList(const std::uint8_t* pData, std::size_t nSize, std::vector<NewGoodsBankRecord>& records);
