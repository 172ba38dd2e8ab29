// The task parameter record that the database manager fills and hands to a
// task, and the small shared functions of the ticker walk. The record is a
// plain value owned by the caller; the texts are of any length.
#pragma once

#include "tasks/api.h"

#include "market/classtype.h"

#include <cstdint>
#include <string>

// classFilter bits, by the class they accept. Bits between stay zero.
enum : uint32_t {
    TASK_STOCK = 0x00000001,
    TASK_INDEX = 0x00000002,
    TASK_MARKET = 0x00000004,
    TASK_MUTUALFUND = 0x00000008,
    TASK_FUTURES = 0x00000010,
    TASK_MFUNDGROUP = 0x01000000,
    TASK_PORTFGROUP = 0x02000000,
    TASK_SECTOR = 0x04000000,
    TASK_GROUP = 0x08000000,
    TASK_WARRANT = 0x10000000,
    TASK_ALL_BUT_MARKET = TASK_STOCK | TASK_INDEX | TASK_MUTUALFUND | TASK_FUTURES | TASK_WARRANT | TASK_GROUP |
                          TASK_SECTOR | TASK_MFUNDGROUP | TASK_PORTFGROUP,
};

struct TicTaskStruct {
    int32_t mode;            // -1 not set, 0 symbols, 1 user lists, 2 master list
    char name[50];           // caption of the progress dialog
    std::string symbols;     // mode 0: ';'-separated symbols
    std::string lists;       // mode 1: ';'-separated list stems
    uint32_t classFilter;    // classes accepted in modes 1 and 2
    int32_t tickerOpenMode;  // 1 read, 2 read/write; negative: the task opens tickers itself
    int32_t listOpenMode;    // 1 or 2
    int32_t activeOnly;      // nonzero: inactive tickers are skipped in every mode
};

// mode -1, empty texts, no classes, open modes 1, active only.
HABLEN32_API void InitialzeTaskStructure(TicTaskStruct* task);

// The deepest level below a list's top that still holds accepted classes,
// less one: 4 for any ticker class, else 3 for a group class other than
// Sector, else 2.
HABLEN32_API int DetermineMaxLevel(TicTaskStruct* task);

// 1 for Group, Sector, MFund Group and PortF Group, else 0.
HABLEN32_API int IsAGroupClass(ClassType type);

// The classFilter bit of a class; 0 for Undefined and values outside 1-10.
HABLEN32_API uint32_t ClassFilterBit(int type);

// Takes the first ';'-separated token of at most maxLength characters off
// the front of list into token (which holds maxLength + 2 bytes); 1 when one
// was taken. 0, and the list as it was, when the list holds no token or the
// first one is too long.
HABLEN32_API int GetToken(char* token, char* list, int maxLength);
