// Capital-gain holding periods of closed positions, across the 1997 rules
// and a year that starts on 29 February.
#include "portfolio/core/transaction.h"

#include "market/calendar.h"
#include "market/datetext.h"

#include <gtest/gtest.h>

namespace {

short BusinessDay(int day, int month, int year) { return ctbday(static_cast<short>(dmy_to_j(day, month, year))); }

TEST(HoldingPeriod, ShortMidAndLongTerm) {
    struct Case {
        int openDay, openMonth, openYear, closeDay, closeMonth, closeYear;
        char term;
    };
    // Length alone does not decide the term: about fourteen months is 'M' when closed on 1 April
    // or 15 August 1997 but 'L' on 10 June 1997. From 29 February 2000, a date 2001 lacks, a close
    // on 2 March 2001 is still short and one on 5 March is long.
    for (const Case& c :
         {Case{15, 6, 1996, 15, 8, 1997, 'M'}, Case{1, 2, 1996, 1, 4, 1997, 'M'}, Case{1, 4, 1996, 10, 6, 1997, 'L'},
          Case{15, 2, 1997, 15, 3, 1998, 'L'}, Case{15, 4, 1995, 15, 3, 1996, 'S'}, Case{1, 3, 1996, 1, 1, 1998, 'L'},
          Case{29, 2, 2000, 2, 3, 2001, 'S'}, Case{29, 2, 2000, 5, 3, 2001, 'L'}}) {
        Transaction t{};
        t.status = 'C';
        t.openDate = BusinessDay(c.openDay, c.openMonth, c.openYear);
        t.lastDate = BusinessDay(c.closeDay, c.closeMonth, c.closeYear);
        EXPECT_EQ(t.CapitalGainTerm(), c.term) << c.openDay << "." << c.openMonth << "." << c.openYear << " to "
                                               << c.closeDay << "." << c.closeMonth << "." << c.closeYear;
        t.status = 'O';
        // The dates are unchanged; an open status alone makes the term blank.
        EXPECT_EQ(t.CapitalGainTerm(), ' ');
    }
}

}  // namespace
