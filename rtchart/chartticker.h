// The chart's real-time ticker: a feed ticker that copies its bars into a
// cache of its own (at most 4096, index 0 the newest, ordered by calendar
// day and then time falling with the index) and answers a chart's and the
// indicator library's questions from that copy until the next GetAllData.
// Feed notices only tell the document's views (hint 200 when the data
// changed, 201 when the symbol turned out valid). Clients call the
// operations below through the virtual table, so their order is part of the
// interface: slots 18 to 39 follow the feed ticker's 18. Indexes are
// unsigned; kNoIndex (all bits set, -1) means there is no such bar.
#pragma once

#include "platform/rtfeed/rtticker.h"
#include "rtchart/document.h"

#include <cstdint>
#include <memory>

inline constexpr unsigned kNoIndex = 0xFFFFFFFFu;

class PERIDANE_API CChartRTTicker : public RTTicker {
public:
    static constexpr unsigned kCacheBars = 4096;
    static constexpr LPARAM kHintDataChanged = 200, kHintValid = 201;

    explicit CChartRTTicker(CDocument* document = nullptr);
    // A copy holds the same bars in a cache of its own, and the same counts,
    // extremes, cursor and document; its feed part is fresh and unopened.
    CChartRTTicker(const CChartRTTicker& other);
    CChartRTTicker& operator=(const CChartRTTicker& other);

    ~CChartRTTicker() override;
    void OnNotifyIsValid(int valid) override;
    void OnDataChange() override;

    virtual void SetDocument(CDocument* document);                     // 18
    virtual unsigned GetHead();                                        // 19: bars held
    virtual double GetHigh() const;                                    // 20: highest high held
    virtual double GetLow() const;                                     // 21: lowest low held
    virtual double GetInterval() const;                                // 22: the newest close at GetAllData
    virtual int HasData() const;                                       // 23
    virtual void GetAllData();                                         // 24: copies the feed's bars
    virtual unsigned GetIndex(short date, int32_t time);               // 25: the bar of that day and time
    virtual int GetPrice(short date, int32_t time, RTPriceData& bar);  // 26
    virtual int GetPrice(unsigned index, RTPriceData& bar);            // 27: makes index the cursor
    virtual int GetPrevPrice(RTPriceData& bar);                        // 28: one older than the cursor
    virtual int GetNextPrice(RTPriceData& bar);                        // 29: one newer
    virtual int GetEarliestPrice(RTPriceData& bar);                    // 30
    virtual int GetLatestPrice(RTPriceData& bar);                      // 31
    virtual unsigned GetFirstIndexOnDate(short date);                  // 32: the day's oldest bar
    virtual unsigned GetLastIndexOnDate(short date);                   // 33: the day's newest bar
    // 34: the newest bar not later than the moment; the oldest bar when all
    // are later; 0 when none is held.
    virtual unsigned GetClosestPreviousIndex(short date, int32_t time);
    virtual int SetViewInterval(int seconds);  // 35: the feed's answer
    virtual char GetDisplayType();             // 36: 'F' or 'D'
    // 37: the day and time of the bar n older than the one of date and time
    // (found 1), or unchanged (found 0) when there is none.
    virtual void nAgo(short& date, int32_t& time, int n, int& found);
    // 38: index + n, kept between the newest and the oldest bar; kNoIndex
    // stays kNoIndex, and with no bar held the sum comes back unchanged.
    virtual unsigned nAgo(unsigned index, int n);
    virtual unsigned nAgo(short date, int32_t time, int n);  // 39

private:
    void CopyFrom(const CChartRTTicker& other);

    uint32_t m_Count;
    int m_HasData;
    std::unique_ptr<RTPriceData[]> m_Cache;  // kCacheBars records
    CDocument* m_Document;
    double m_High;
    double m_Low;
    double m_LastClose;
    uint32_t m_Cursor;
};
