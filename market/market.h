// Market: a market (class 8) joins an index ticker, whose prices it carries,
// with a breadth file of daily advances, declines, new highs and lows and
// volumes. The ticker part is opened on the index ticker's data file; the
// market adds its ".mkt" header and the breadth ".dat" with a breadth cache.
// A market is good only while both files are open; a bad market writes nothing.
#pragma once

#include "market/api.h"

#include "market/marketarray.h"
#include "market/marketfile.h"
#include "market/ticker.h"

#include <cstdint>
#include <string>

class MOSKET32_API Market : public Ticker {
public:
    // Opens an existing market (mode 1 or 2; mode 4 leaves it closed and bad,
    // since markets are made with the other constructor). A null directory
    // means the first MarketPath directory. The class argument is not used.
    Market(const char* symbol, int mode, ClassType type, const char* directory, int networkDrive);
    // Makes a new market in the first MarketPath directory, or reopens one for
    // writing: the index ticker opens read/write, the breadth file is created
    // when absent. Breadth dates start at today; status active; dirty.
    Market(const char* symbol, const char* indexSymbol, const char* downloadedName, const char* computedName,
           int download);

    // Closes the index ticker, writes the breadth pages and then the breadth
    // header, and when good and dirty rewrites the ".mkt" header and the
    // market's master record.
    ~Market() override;

    ClassType isA() override;                 // always Market
    void SetIsA(ClassType type) override;     // no effect
    void SetWeeklyOnly(int weekly) override;  // only while the breadth file is read-only
    // The later of the index ticker's and the breadth first date (weekly: the
    // Friday of its week); last and interday dates are the earlier of the two.
    short GetFirstData() override;
    // Sets the breadth first date, only for a new breadth file being created.
    void SetFirstData(short day) override;
    short GetLastData() override;
    void SetLastData(short day) override;  // breadth modes 2 and 4
    short GetInterdayDate() override;
    void SetInterdayDate(short day) override;  // breadth modes 2 and 4
    const char* GetMarketCode() override;
    void SetMarketCode(const char* code) override;
    const char* GetDescription() override;
    void SetDescription(const char* text) override;
    const char* GetName() override;
    void SetName(const char* name) override;
    int isActive() override;
    void SetActiveStatus(int active) override;

    // Breadth header block; nonzero on success. The reader acts except in
    // breadth create mode, the writer only in breadth modes 2 and 4.
    virtual int ReadBreadthHeader();
    virtual int WriteBreadthHeader();
    virtual const char* GetNdxFileName();
    virtual void SetNdxFileName(const char* name);
    virtual const char* GetMktFileName();
    virtual void SetMktFileName(const char* name);
    virtual const char* GetGrpFileName();
    virtual void SetGrpFileName(const char* name);
    virtual int DownLoad();
    virtual void SetDownLoad(int download);
    // The breadth file stem in use: the downloaded name when DownLoad(),
    // else the computed name.
    virtual const char* DetermineBreadthFile();
    virtual short GetMktFirstData();
    virtual short GetMktLastData();
    virtual short GetMktInterdayDate();
    virtual int IsNewMktFileType();
    // True when the breadth file or the index ticker is read-only.
    virtual int IsReadOnly();

    // The breadth cache (daily or weekly breadth records by business day).
    VMarketArray& GetMarketArray() { return breadth; }

private:
    friend class VMarketArray;

    // Constructor step shared by both: the breadth cache bound, bad, no
    // breadth file, the breadth dates of an empty file, the symbol.
    void ResetMarket(const char* symbol);
    // Opens the ticker part on the index symbol's master record; true when good.
    bool OpenIndexTicker(int tickerMode);
    // Opens the breadth file in the breadth mode (creating it in mode 4).
    void OpenBreadthFile();
    std::string BreadthPath();
    // Good only when the index ticker and the breadth file are both open.
    void SetGood(bool indexOpen);
    // The index symbol and the breadth names become paths: the name in use
    // must be a safe file stem, the other one empty or safe.
    bool NamesAreSafe();
    bool WriteMarketHeader();
    void UpdateMarketMasterEntry();

    int mktHandle;
    int mktMode;
    int mktNetDrive;
    char mktDirectory[80];
    char ndxFileName[9];
    char mktFileName[9];
    char grpFileName[9];
    char mktSymbol[9];
    char ndxCusip[9];  // the index ticker's own CUSIP, cleared while it serves the market
    char mktDescription[36];
    char mktCode[3];
    short mktFirstDate;
    short mktLastDate;
    short mktInterdayDate;
    char mktStatus;
    int newType;
    int download;
    VMarketArray breadth;
    uint8_t datesAsRead_[ll::kBreadthDatesSize];  // bytes 0-5 of the breadth file as last read
};
