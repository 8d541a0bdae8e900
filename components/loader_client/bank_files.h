#pragma once
// Data handles and banks made through the loader and opened on files, as the
// data bank front end and the tools and tests that read banks open them.
#include <string>

#include "IDBBank.h"
#include "IDataHandle.h"

// A data handle open on sPath for reading and writing, with one reference;
// null when it cannot be made or the file cannot be opened.
IDataHandle* openDataHandle(const std::string& sPath);

// The bank of the data file sData and the index file sIndex (the game's .dbt
// and .db), with one reference; null when either file cannot be opened, the
// bank cannot be made, or the files do not make a valid bank.
IDBBank* openBankFiles(const std::string& sData, const std::string& sIndex);
