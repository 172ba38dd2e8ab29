// Transaction: the 634-byte record of a portfolio file (an open position, a
// closed position or a cash movement) with its money figures, holding
// period, initialisers and stop-loss engine. In memory it is the file's
// bytes, field by field at their offsets, so every byte read is written back.
// Figures are worked out in double from the float fields and rounded to
// float once, where a result is stored, returned or compared.
#pragma once

#include "market/classtype.h"
#include "platform/base/fixedtext.h"
#include "portfolio/core/coreapi.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class Ticker;

inline constexpr int kTransactionSize = 634;

// status: 'O' open position, 'C' closed position, '$' cash movement; in
// memory also 'J' (the journal row of a closed position) and 0xFF (no record).
// kind: 'B' long, 'S' short, 'T' transfer in, 'D' stock dividend (a space for
// cash). signal: 'H' hold, 'S' a long's stop hit, 'B' a short's stop hit.
// stopKind: 'V' variable, 'F' fixed, 'X' trailing, 'T' trend line, 'E' rule;
// for cash the cash kind: '+' deposit, '-' withdrawal, 'D' dividend,
// 'I' interest, 'F' fee, 'L' cash in lieu. Days are business days, 0x8000
// for none.
struct __attribute__((packed)) SULVIK32CORE_API Transaction {
    uint32_t number;  // transaction number x 256 + sub-number
    char status;
    char kind;
    char signal;
    char classLetter;  // 'S', 'W', 'G', 'K', 'I', 'M', 'F' or a space
    char displayType;  // the ticker's price display type; 'D' when it cannot be opened
    char symbol[9];
    int16_t refDate;   // open: last day on or before opening with a close; closed: capital-gains basis
    float refClose;    // open: the close on refDate as last seen (split detection)
    int16_t openDate;  // for cash, its date
    float openPrice;   // for cash, its amount
    float shares;      // for a closed position, the shares closed
    int16_t multiplier;
    float openFees;
    float extremeClose;  // highest close since opening (lowest for a short)
    int16_t lastDate;    // open: last close seen; closed: close date
    float lastClose;     // open: last close; closed: close price
    float closeFees;
    char stopKind;
    int16_t signalDate;
    float signalPrice;       // where the stop was hit, or its last level
    float stopValue;         // 'F': stop price; 'X': fraction of the extreme close
    float principalProtect;  // 'V': fraction of the opening price until the trigger
    float profitProtect;     // 'V': share of the gain kept after it
    float profitTrigger;     // 'V': gain (fraction of the opening price) that starts it
    int16_t updateDate;      // last day the position was brought up to
    char note[33];
    char ruleFile[261];  // 'E': path of the rule file
    char ruleName[261];  // 'E': the rule in it

    // Numbers: "1004", or "1004.2" with sub-number 2. NumberText's buffer is
    // shared by all records and valid until the next call.
    void SetNumber(int transaction, char sub);
    void GetNumber(int* transaction, char* sub) const;
    const char* NumberText() const;
    int TransactionNumber() const { return static_cast<int>(number >> 8); }
    // The ticker as text: at most 8 characters.
    std::string_view Symbol() const { return ll::GetField(symbol, 8); }

    // Money figures; a short's fees reduce its proceeds.
    float GetValue() const;  // lastClose x shares
    float GetFees() const;   // opening fees, plus closing fees when closed; negated for a short
    float GetCost() const;   // GetFees() + openPrice x shares
    float GetGain() const;
    float GetGainPct() const;   // of |GetCost()|; 0 when the cost is 0
    float GetProceeds() const;  // the closing amount of a closed record
    float GetOpenPrice() const { return openPrice; }
    // 1 for a group, index or sector, which the totals leave out.
    int IsNonTrading() const { return classLetter == 'G' || classLetter == 'I' || classLetter == 'K'; }
    void SetClassLetter(ClassType type);
    // ' ' unless closed, else 'S' short, 'M' mid or 'L' long term.
    char CapitalGainTerm() const;

    // Initialisers: each sets the fields it names and nothing else. A new
    // position gets a variable stop (0.8, 0.8, 0.05) and a default stop price
    // 10 % below the price (above it for a short).
    void InitLong(const char* ticker, short date, float price, float count, float fees, short contract);
    void InitShort(const char* ticker, short date, float price, float count, float fees, short contract);
    void InitTransfer(const char* ticker, short date, float price, float count, float fees, short contract);
    void SetClosed(short date, float price, float count, float fees);
    void SetStockDividend(char stop, float signalAt, float stopAt, float principal, float profit, float trigger);
    void SetFixedStop(float price);
    void SetVariableStop(float principal, float profit, float trigger);
    void SetTrendStop();

    // Stop-loss engine. FillFromTicker: class, display type, reference day
    // and default price from the ticker; 1 for a ticker of a supported class.
    // EvaluateStop: one test of the stop against lastDate, lastClose and
    // extremeClose (a rule stop runs its rule only inside Update, which
    // compiles it). CheckTrendLine: the trend-line test over [start, end].
    // Update: brings an open position up to date (0x8000: today); 1 when the
    // record changed.
    int FillFromTicker();
    void EvaluateStop(int keepFirst);
    void CheckTrendLine(Ticker* ticker, short start, short end, int locked, int first, int days);
    int Update(int locked, int first, int days, short date, int force);
};
static_assert(sizeof(Transaction) == kTransactionSize);
static_assert(offsetof(Transaction, status) == 4);
static_assert(offsetof(Transaction, classLetter) == 7);
static_assert(offsetof(Transaction, symbol) == 9);
static_assert(offsetof(Transaction, refDate) == 18);
static_assert(offsetof(Transaction, refClose) == 20);
static_assert(offsetof(Transaction, openDate) == 24);
static_assert(offsetof(Transaction, openPrice) == 26);
static_assert(offsetof(Transaction, shares) == 30);
static_assert(offsetof(Transaction, multiplier) == 34);
static_assert(offsetof(Transaction, openFees) == 36);
static_assert(offsetof(Transaction, extremeClose) == 40);
static_assert(offsetof(Transaction, lastDate) == 44);
static_assert(offsetof(Transaction, lastClose) == 46);
static_assert(offsetof(Transaction, closeFees) == 50);
static_assert(offsetof(Transaction, stopKind) == 54);
static_assert(offsetof(Transaction, signalDate) == 55);
static_assert(offsetof(Transaction, signalPrice) == 57);
static_assert(offsetof(Transaction, stopValue) == 61);
static_assert(offsetof(Transaction, principalProtect) == 65);
static_assert(offsetof(Transaction, profitProtect) == 69);
static_assert(offsetof(Transaction, profitTrigger) == 73);
static_assert(offsetof(Transaction, updateDate) == 77);
static_assert(offsetof(Transaction, note) == 79);
static_assert(offsetof(Transaction, ruleFile) == 112);
static_assert(offsetof(Transaction, ruleName) == 373);

// The record from (to) its 634 stored bytes.
SULVIK32CORE_API void DecodeTransaction(const uint8_t* bytes, Transaction& record);
SULVIK32CORE_API void EncodeTransaction(const Transaction& record, uint8_t* bytes);
