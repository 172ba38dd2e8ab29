// The recorded session file that the feed server replays: plain text, one
// record a line, fields separated by blanks. The first line (after blank
// lines and "#" comments, allowed anywhere) is "flinto-replay 1". Then:
//
//   symbol SYMBOL CLASS DESCRIPTION...     a symbol, its ClassType number and description
//   article ITEM TEXT...                   the next line of an article (TEXT may be empty)
//   DATE TIME tick SYMBOL PRICE VOLUME
//   DATE TIME bidask SYMBOL BID ASK BIDSIZE ASKSIZE
//   DATE TIME quote SYMBOL KEY=VALUE...    keys: yclose last volume bid ask bidsize asksize
//                                          high low open tradevol yhigh ylow market divdate
//                                          divfreq div eps implied yvolume
//   DATE TIME bar SYMBOL STARTDATE STARTTIME INTERVAL OPEN HIGH LOW CLOSE VOLUME [OPENINTEREST]
//   DATE TIME headline SYMBOL ITEM TEXT... SYMBOL "-" for news about no symbol
//
// DATE is YYYY-MM-DD and TIME HH:MM:SS, local time; the timed lines come in
// time order and are replayed at their moments. A symbol that a timed line
// names before any "symbol" line is a stock without a description.
#pragma once

#include "platform/rtfeed/rtrecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ll::feed {

struct ReplaySymbol {
    int32_t classType = 1;
    std::string description;
};

// One "quote" assignment: the field's byte offset in RTQuote and its value.
struct QuoteField {
    uint8_t offset = 0;
    uint8_t kind = 0;  // 'd' double, 'u' 32-bit count, 'i' 32-bit number, 'D' day number, 'm' market code
    double number = 0;
    char market[3] = {};
};

struct ReplayEvent {
    enum Kind : uint8_t { Tick, BidAsk, Quote, Bar, Headline };
    int64_t at = 0;  // feed second
    Kind kind = Tick;
    std::string symbol;  // "" for a headline about no symbol
    RTTick tick{};
    RTQuoteBidAsk bidAsk{};
    std::vector<QuoteField> quote;
    RTPriceData bar{};
    RTHeadline headline{};
};

struct ReplaySession {
    std::map<std::string, ReplaySymbol> symbols;
    std::map<std::string, std::vector<std::string>> articles;
    std::vector<ReplayEvent> events;  // in time order
};

// False with "line N: what is wrong" when the text is not such a file.
bool ReadReplay(std::string_view text, ReplaySession& session, std::string& error);

// Applies a quote line's assignments.
void ApplyQuoteFields(RTQuote& quote, const std::vector<QuoteField>& fields);

}  // namespace ll::feed
