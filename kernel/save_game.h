#pragma once
// Save-game files and the five slots in "GameProgress" beside the program.
// A save goes to a new file that replaces the slot only once complete.
#include <cstdint>
#include <string>
#include <vector>

#include "win32/types.h"

class GameWorld;

constexpr const char* SAVE_MAGIC = "RQ5Game Save Format 1.04";
constexpr std::uint32_t SAVE_MAGIC_LENGTH = 24;
constexpr std::int32_t SAVE_SLOT_COUNT = 5;
constexpr const char* SAVE_FOLDER = "GameProgress";

struct SaveSlotInfo
{
    std::string sPath;
    std::uint8_t bExists = 0;
    // Local time of the last write; all zero when missing.
    SYSTEMTIME lastWriteTime{};
    // "2001/02/03" and "09:05:07"; empty when missing.
    std::string sDateText;
    std::string sTimeText;
};

// The folder of the running program, with its trailing separator.
std::string getProgramFolder();
// <folder>GameProgress/Progress<n>.sav
std::string getSaveSlotPath(const std::string& sProgramFolder, std::int32_t nSlot);
void formatSlotTime(const SYSTEMTIME& time, std::string& sDate, std::string& sTime);

// False when the world cannot be saved or the file cannot be written
// completely; the file that was at the path is then kept.
bool writeSaveGameFile(GameWorld& world, const char* pszPath);
// True when the world was loaded; a missing file fails without a message.
bool readSaveGameFile(GameWorld& world, const char* pszPath);
// Makes the folder when needed and describes the five slots.
void listSaveSlots(std::vector<SaveSlotInfo>& out);
void listSaveSlots(const std::string& sProgramFolder, std::vector<SaveSlotInfo>& out);
