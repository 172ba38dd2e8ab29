// The initialisers of new positions, closes, stock dividends and stops.
// Each sets only the fields it names; the number comes from the book.
#include "portfolio/core/transaction.h"

#include "market/calendar.h"

namespace {

// The new-position form of every kind: opened at the price on the day, with
// the default stop price and the variable stop tested once.
void InitPosition(Transaction& t, char kind, const char* ticker, short date, float price, float count, float fees,
                  short contract) {
    ll::CopyText(t.symbol, ll::GetField(ticker ? ticker : "", 8));
    t.openDate = t.lastDate = t.updateDate = date;
    t.openPrice = t.extremeClose = t.lastClose = price;
    t.shares = count;
    t.openFees = fees;
    t.multiplier = contract;
    t.closeFees = 0;
    t.refClose = 0;
    t.refDate = kNoDate;
    t.stopValue = static_cast<float>(price * (kind == 'S' ? 1.1 : 0.9));
    t.status = 'O';
    t.kind = kind;
    t.SetVariableStop(0.8f, 0.8f, 0.05f);
}

}  // namespace

void Transaction::InitLong(const char* ticker, short date, float price, float count, float fees, short contract) {
    InitPosition(*this, 'B', ticker, date, price, count, fees, contract);
}

void Transaction::InitShort(const char* ticker, short date, float price, float count, float fees, short contract) {
    InitPosition(*this, 'S', ticker, date, price, count, fees, contract);
}

void Transaction::InitTransfer(const char* ticker, short date, float price, float count, float fees, short contract) {
    InitPosition(*this, 'T', ticker, date, price, count, fees, contract);
}

void Transaction::SetClosed(short date, float price, float count, float fees) {
    lastDate = date;
    lastClose = price;
    shares = count;
    closeFees = fees;
    status = 'C';
}

void Transaction::SetStockDividend(char stop, float signalAt, float stopAt, float principal, float profit,
                                   float trigger) {
    stopKind = stop;
    signalPrice = signalAt;
    stopValue = stopAt;
    principalProtect = principal;
    profitProtect = profit;
    profitTrigger = trigger;
    kind = 'D';
}

void Transaction::SetFixedStop(float price) {
    stopKind = 'F';
    stopValue = price;
    signal = 'H';
    signalDate = kNoDate;
    EvaluateStop(1);
}

void Transaction::SetVariableStop(float principal, float profit, float trigger) {
    stopKind = 'V';
    principalProtect = principal;
    profitProtect = profit;
    profitTrigger = trigger;
    signal = 'H';
    signalDate = kNoDate;
    EvaluateStop(1);
}

void Transaction::SetTrendStop() {
    stopKind = 'T';
    signal = 'H';
    signalDate = kNoDate;
}
