// The breadth cache of a Market: tagMarketData records by business day over
// the market's breadth ".dat" file, daily or folded into weeks. Pages move
// through the shared cache base, which writes back only changed records.
#pragma once

#include "market/api.h"

#include "market/pricearray.h"

class Market;

class MOSKET32_API VMarketArray : public VMarketDataArray {
public:
    VMarketArray();
    // Stores the records of days start .. start + count - 1 (days before the
    // breadth first date are skipped); only for a writable breadth file, in
    // daily mode, while the market is good. A failure marks the market bad.
    void WriteBlock(const tagMarketData* page, short start, short count) override;
    // Fills count records from day start (weekly: count weeks from the week
    // of start). Holidays and all-zero file records read with weekday code 7,
    // days outside the breadth dates as zero records. A read error marks the
    // market bad.
    void ReadBlock(tagMarketData* page, short start, short count) override;
    ~VMarketArray() override;

    void set_symbol(Market* owner) { market = owner; }

private:
    Market* market;
};
