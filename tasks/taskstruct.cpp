// The task record's defaults and the shared helpers of the ticker walk. Each
// function reads only its arguments.
#include "tasks/taskstruct.h"

// Sets a task record to its defaults and answers the questions the ticker walk asks of it: how
// deep to go, which classes are groups, which filter bit a class has, and what the next list item
// is. The class answers are plain mappings, while GetToken consumes the caller's buffer, so
// repeated calls step through a list.
void InitialzeTaskStructure(TicTaskStruct* task) {
    task->mode = -1;
    task->name[0] = '\0';
    task->symbols.clear();
    task->lists.clear();
    task->classFilter = 0;
    task->tickerOpenMode = 1;
    task->listOpenMode = 1;
    task->activeOnly = 1;
}

int DetermineMaxLevel(TicTaskStruct* task) {
    const uint32_t tickers = TASK_STOCK | TASK_WARRANT | TASK_FUTURES | TASK_MUTUALFUND | TASK_INDEX | TASK_MARKET;
    const uint32_t groups = TASK_GROUP | TASK_PORTFGROUP | TASK_MFUNDGROUP;
    // Ticker bits are tested first, so the deeper limit wins: stock with group gives 4, group
    // alone 3, and sector alone 2.
    if (task->classFilter & tickers) return 4;
    if (task->classFilter & groups) return 3;
    return 2;
}

int IsAGroupClass(ClassType type) {
    return type == ctGroup || type == ctSector || type == ctMFundGroup || type == ctPortFGroup;
}

uint32_t ClassFilterBit(int type) {
    switch (type) {
    case ctStock:
        return TASK_STOCK;
    case ctIndex:
        return TASK_INDEX;
    case ctMarket:
        return TASK_MARKET;
    case ctMutualFund:
        return TASK_MUTUALFUND;
    case ctFutures:
        return TASK_FUTURES;
    case ctMFundGroup:
        return TASK_MFUNDGROUP;
    case ctPortFGroup:
        return TASK_PORTFGROUP;
    case ctSector:
        return TASK_SECTOR;
    case ctGroup:
        return TASK_GROUP;
    case ctWarrant:
        return TASK_WARRANT;
    default:
        // No filter has a zero bit set, so such a class is refused in modes 1 and 2.
        return 0;
    }
}

int GetToken(char* token, char* list, int maxLength) {
    int length = 0, at = 0;
    token[0] = '\0';
    while (list[at] == ';') ++at;  // separators before the token
    while (list[at] && list[at] != ';' && length <= maxLength) token[length++] = list[at++];
    // The loop may copy one character beyond maxLength, which is how an overlong token shows: with
    // a limit of 8, ABCDEFGHIJ stops at length 9. That character and this terminator need the two
    // extra bytes.
    token[length] = '\0';
    // A token cut short by its length is refused whole.
    if (length == 0 || length > maxLength) return 0;
    if (list[at] == ';') ++at;
    char* rest = list + at;
    // Moves the remainder and its terminator to the front; copying forwards suits the overlap.
    // From ;;AB;CD the token is AB and CD stays.
    while ((*list++ = *rest++)) {}
    return 1;
}
