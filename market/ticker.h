// Ticker: one symbol opened on its data file (".dta" or ".idd"). It keeps the
// header fields in memory, serves the daily records through its page cache,
// and on closing writes changed pages and header back and keeps the symbol's
// master-list record in step. A ticker that is bad writes nothing.
#pragma once

#include "market/api.h"

#include "market/classtype.h"
#include "market/pricearray.h"
#include "market/tickerfile.h"

#include <cstddef>
#include <string>

struct SymDesc;

// Open modes of a ticker (the file services' modes of the same numbers).
enum : int { TICKER_READ = 1, TICKER_READWRITE = 2, TICKER_CREATE = 4 };

class MOSKET32_API Ticker {
public:
    // Objects of the ticker family come zero-filled from the library's own
    // allocator; a failed allocation gives a null pointer.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object) noexcept;

    // Reset state: closed and bad.
    Ticker();
    // Reset, then (for a non-null symbol) open it; the caller tests isBad().
    // A null directory means the class's default directory.
    Ticker(const char* symbol, int mode, ClassType type, const char* directory, int networkDrive);
    // The same on the data file at file: the spelling of the class's name in
    // the directory that the caller found there (such as a CD's upper case).
    Ticker(const char* symbol, int mode, ClassType type, const char* directory, int networkDrive, const char* file);
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    // Header blocks and the split block; nonzero on success. The writers act
    // only in modes 2 and 4, the readers not in create mode; a failed read or
    // write marks the ticker bad.
    virtual int WriteHeader();
    virtual int ReadHeader();
    virtual int WriteGroupHeader();
    virtual int ReadGroupHeader();
    virtual int ReadSplitInfo();
    virtual int WriteSplitInfo();

    // Closes (writing back when open for writing and not bad).
    virtual ~Ticker();

    virtual ClassType isA();
    virtual void SetIsA(ClassType type);  // modes 2 and 4; marks dirty
    virtual const char* GetClassNameA();
    virtual void SetWeeklyOnly(int weekly);  // read-only tickers only
    virtual int isWeekly();
    virtual short GetFirstData();          // weekly: the Friday of its week
    virtual void SetFirstData(short day);  // create mode only
    virtual short GetLastData();
    virtual void SetLastData(short day);  // modes 2 and 4; create mode moves interday too
    virtual short GetInterdayDate();
    virtual void SetInterdayDate(short day);
    virtual const char* GetMarketCode();
    virtual void SetMarketCode(const char* code);
    virtual const char* GetDescription();
    virtual void SetDescription(const char* text);
    virtual const char* GetName();
    virtual void SetName(const char* name);
    virtual const char* GetRSTicker();
    virtual void SetRSTicker(const char* name);
    virtual const char* GetRSMarket();  // empty: [Dorvan] RSIndex, default "SPX"
    virtual void SetRSMarket(const char* name);
    virtual const char* GetUserCode();
    virtual void SetUserCode(const char* code);
    virtual int isActive();
    virtual void SetActiveStatus(int active);

    const char* GetCusip();
    void SetCusip(const char* cusip);
    int GetStoreType();
    void SetStoreType(char type);  // create mode only
    int GetDisplayType();
    void SetDisplayType(char type);
    int GetAttributes();  // a Mutual Fund read weekly adds ATTR_HIGHLOW
    int HasOptions();
    void SetOptions(int options);  // modes 2 and 4, classes that CanHaveOptions
    int CanHaveOptions();
    int IsReadOnly();
    int isBad();
    // Closes this ticker and opens another in the same mode; class 0 takes
    // class, directory and network flag from the master list. 0 on failure.
    int ChangeToTicker(const char* symbol, ClassType type, const char* directory, int networkDrive);
    void GetSplitInfo(short* date, float* ratio);
    void SetSplitInfo(short date, float ratio);  // a date of 1 or more is written at once

    // The record cache (daily records by business day).
    VPriceArray& GetPriceArray() { return prices; }

protected:
    friend class VPriceArray;
    friend class ll::DayBytes;

    // The reset state: every text empty, options "N", status "I", store and
    // display type "D", first date today, last and interday the day before.
    void Reset();
    // Opens the data file (file, else the class's name in the directory) and
    // applies the class defaults; 1 when good.
    int Open(const char* symbol, int mode, ClassType type, const char* directory, int networkDrive,
             const char* file = nullptr);
    // Store type, attributes and header of the class, after the file opened.
    void ApplyClassDefaults();
    // Binds the cache at the first date, aligned on the last date.
    void BindPriceCache();
    // Writes the header of the class's format (none for a market).
    void WriteClassHeader();
    // The header fields as the ".dta" or ".idd" writer would store them.
    ll::TickerHeaderFields DtaFields();
    ll::TickerHeaderFields IddFields();
    ll::TickerHeaderFields ClassHeaderFields();
    // Changed pages, then (with header) the blocks the last date needs and
    // the header that claims them, so that a kill between any two writes
    // leaves a header covering only days on disk; a header left as it was
    // leaves the file's length too. False once bad.
    bool WriteBack(bool header);
    // Pages, header and master entry back (when good), then closes the file.
    void Close();
    // Copies the fields into the master record (adds it when absent); only
    // when writable and dirty.
    void UpdateMasterEntry();
    // Fills a master record from the fields.
    void FillMasterRecord(SymDesc& record);
    // The exchange code derived from the symbol when none is stored.
    void DefaultMarketCode();

    int handle;
    int bad;
    int mode;
    int dirty;
    int netDrive;
    char directory[80];
    char symbol[9];
    char cusip[9];
    char description[36];
    char reserved[9];
    char userCode[7];
    char marketCode[3];
    char rsTicker[9];
    char rsMarket[9];
    char storeType;
    char displayType;
    char status;
    short firstDate;
    short lastDate;
    short interdayDate;
    ClassType classType;
    char options;
    int attributes;
    int splitDate;
    float splitRatio;
    // The header as read on opening: closing rewrites it only when a field
    // differs, so that a file merely read read/write stays byte for byte.
    ll::TickerHeaderFields headerAsRead;
    VPriceArray prices;
};

// The factory: opens (mode 1 or 2) or creates (mode 4) the ticker of a symbol,
// a Market for class 8. A ticker opened for writing (mode 2 or 4) is refused
// while another process has it open for writing; a created file is emptied
// only once that is known. The class comes from the master list when the symbol
// is listed; an unlisted file found on disk is added to the list. Null when
// the master list cannot be opened or the ticker cannot be opened. The caller
// deletes the result.
MOSKET32_API Ticker* GetTicker(const char* symbol, int mode, ClassType type);

// Deletes a listed symbol's data file and then its master record; 1 on
// success, 0 when the list, the record or the file is missing or the file
// cannot be deleted (another program holds it open).
MOSKET32_API int DelTicker(const char* symbol);

// Renames a listed symbol's data file and re-keys its master record; 1 on
// success, 0 (and nothing changed) on failure or when the new symbol's file
// or record already exists.
MOSKET32_API int RenTicker(const char* oldSymbol, const char* newSymbol);

// Moves a ticker's first date: records before it are dropped, a gap is filled
// with zero records. 1 on success.
MOSKET32_API int ChangeTickerStartDate(const char* symbol, short firstDate);

// Finds the data file of a symbol that the master list lacks by probing the
// data directories and fills a master record from its header; 0 (Undefined)
// when no file is found.
MOSKET32_API ClassType IdSymbol(const char* symbol, SymDesc& record);
// The same, the file at listedFile (a path a directory listing has just
// given) taken to exist without a look at it.
MOSKET32_API ClassType IdSymbol(const char* symbol, SymDesc& record, const std::string& listedFile);
// The bytes of a ticker file's header that IdSymbol reads.
inline constexpr int kDtaHeaderBytes = 128;
// IdSymbol for "<symbol>.dta" just written into directory, from the first
// kDtaHeaderBytes bytes written (zero-filled past a shorter file), so it is not
// read again: the same record where directory is the first equity
// directory, else IdSymbol itself.
MOSKET32_API ClassType IdWrittenTicker(const char* symbol, const char* directory, const uint8_t* header,
                                       SymDesc& record);

// n trading days back (ahead) from day, in the ticker's weekly mode, bounded
// by its first (last) date.
MOSKET32_API short nAgo(Ticker* ticker, short day, int n);
MOSKET32_API short nAhead(Ticker* ticker, short day, int n);
