// Custom indicator definitions and their file ".\rwkind.def" in the suite
// home: a 4-byte version (1 or 2) and then 424-byte (version 1) or 428-byte
// records to the end of the file. Ids are given as the file is read (8192
// on, in the order of the records whose rule files exist), never stored.
#pragma once

#include "indicators/indicator.h"
#include "platform/winmsg/types.h"

#include <cstddef>
#include <cstdint>
#include <list>

// One definition: a rule file whose two user-defined functions give the
// indicator's two lines.
struct CustIndDesc {
    int32_t id;
    int32_t plotClass;
    FILETIME ruleFileTime;  // the rule file's last-write time when read
    char ruleFile[255];
    char name[17];
    char udfName1[64];
    char udfName2[64];  // may be empty
    int32_t level1;
    int32_t level2;
    int32_t dataClass;  // 0 in version 1 files
};
static_assert(sizeof(CustIndDesc) == 428);
static_assert(offsetof(CustIndDesc, plotClass) == 4 && offsetof(CustIndDesc, ruleFileTime) == 8);
static_assert(offsetof(CustIndDesc, ruleFile) == 16 && offsetof(CustIndDesc, name) == 271);
static_assert(offsetof(CustIndDesc, udfName1) == 288 && offsetof(CustIndDesc, udfName2) == 352);
static_assert(offsetof(CustIndDesc, level1) == 416 && offsetof(CustIndDesc, level2) == 420);
static_assert(offsetof(CustIndDesc, dataClass) == 424);

inline constexpr int kCustIndRecordV1 = 424;
inline constexpr int kCustIndRecord = 428;

class PELMAR32_API CCustIndFile {
public:
    // Mode -1 only takes the file's time; 1 reads the definitions; 2 reads
    // them and writes the file back when destroyed.
    explicit CCustIndFile(int mode = 1);
    // In mode 2, unless bad, installs the file anew (version 2, the
    // definitions in order); the old file stays when that fails.
    ~CCustIndFile();
    CCustIndFile(const CCustIndFile&) = delete;
    CCustIndFile& operator=(const CCustIndFile&) = delete;

    // 1 when the file exists but could not be opened.
    int IsBad() { return bad; }
    void GetIndFileTime(FILETIME* time) { *time = fileTime; }
    // The definitions in order; null after the last.
    CustIndDesc* GetFirstIndDesc();
    CustIndDesc* GetNextIndDesc();
    // The first definition whose name is exactly the text; null when none.
    CustIndDesc* FindIndDesc(const char* name);
    // Removes the first definition of that name; 1 when one was removed.
    int DelIndDesc(const char* name);
    // Appends a copy, giving it the next id; 0 when memory is short.
    int AddIndDesc(const CustIndDesc* desc);

private:
    bool Write() const;

    FILETIME fileTime;
    int mode;
    int bad;
    std::list<CustIndDesc>::iterator cursor;
    int count;
    int nextId;
    std::list<CustIndDesc> descriptions;
};
