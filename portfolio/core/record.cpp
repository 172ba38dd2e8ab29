// The account and transaction records as stored, and the transaction
// numbers: a 24-bit number and an 8-bit sub-number in one 32-bit field.
#include "portfolio/core/acctrecord.h"
#include "portfolio/core/transaction.h"

#include "portfolio/core/internal/fields.h"

#include <cstdio>

namespace {

// The cash balance is the one number converted here; the rest of the account record is carried
// over byte for byte.
constexpr ll::ScalarField kAcctFields[] = {LL_SCALAR_FIELD(AcctRecord, cashBalance)};

// A 16- or 32-bit number added to the record must be listed here too, or it is stored in the
// host's byte order instead of little-endian.
constexpr ll::ScalarField kTransactionFields[] = {
    LL_SCALAR_FIELD(Transaction, number),        LL_SCALAR_FIELD(Transaction, refDate),
    LL_SCALAR_FIELD(Transaction, refClose),      LL_SCALAR_FIELD(Transaction, openDate),
    LL_SCALAR_FIELD(Transaction, openPrice),     LL_SCALAR_FIELD(Transaction, shares),
    LL_SCALAR_FIELD(Transaction, multiplier),    LL_SCALAR_FIELD(Transaction, openFees),
    LL_SCALAR_FIELD(Transaction, extremeClose),  LL_SCALAR_FIELD(Transaction, lastDate),
    LL_SCALAR_FIELD(Transaction, lastClose),     LL_SCALAR_FIELD(Transaction, closeFees),
    LL_SCALAR_FIELD(Transaction, signalDate),    LL_SCALAR_FIELD(Transaction, signalPrice),
    LL_SCALAR_FIELD(Transaction, stopValue),     LL_SCALAR_FIELD(Transaction, principalProtect),
    LL_SCALAR_FIELD(Transaction, profitProtect), LL_SCALAR_FIELD(Transaction, profitTrigger),
    LL_SCALAR_FIELD(Transaction, updateDate),
};

}  // namespace

// The size comes from the struct itself, so its layout in memory has to match the stored record,
// and bytes must hold that many.
void DecodeAcctRecord(const uint8_t* bytes, AcctRecord& record) {
    ll::DecodeFields(bytes, &record, sizeof record, kAcctFields);
}

void EncodeAcctRecord(const AcctRecord& record, uint8_t* bytes) {
    ll::EncodeFields(&record, bytes, sizeof record, kAcctFields);
}

void DecodeTransaction(const uint8_t* bytes, Transaction& record) {
    ll::DecodeFields(bytes, &record, sizeof record, kTransactionFields);
}

void EncodeTransaction(const Transaction& record, uint8_t* bytes) {
    ll::EncodeFields(&record, bytes, sizeof record, kTransactionFields);
}

void Transaction::SetNumber(int transaction, char sub) {
    // Transaction 5 with sub 2 becomes 5 * 256 + 2 = 1282. The cast to uint8_t keeps a negative
    // char from spreading its sign into the upper 24 bits; transaction bits above the 24th are
    // shifted out.
    number = static_cast<uint32_t>(transaction) << 8 | static_cast<uint8_t>(sub);
}

void Transaction::GetNumber(int* transaction, char* sub) const {
    // Either pointer may be null when the caller wants only the other part.
    if (transaction) *transaction = TransactionNumber();
    if (sub) *sub = static_cast<char>(number & 0xFF);
}

// The text sits in one static buffer shared by all records, so it holds only until the next call;
// copy it to keep two at once. Sub-number 0 is left off: 5 alone, but 5.2 with sub 2.
const char* Transaction::NumberText() const {
    static char text[16];
    const unsigned sub = number & 0xFF;
    if (sub == 0)
        std::snprintf(text, sizeof text, "%d", TransactionNumber());
    else
        std::snprintf(text, sizeof text, "%d.%u", TransactionNumber(), sub);
    return text;
}

void Transaction::SetClassLetter(ClassType type) {
    static constexpr char kLetters[] = " SWGKIMF";  // by class 0 to 7
    // The range test keeps the index inside the table. A class outside it gives a blank, which
    // FillFromTicker takes as failure and returns 0.
    classLetter = type >= ctStock && type <= ctFutures ? kLetters[type] : ' ';
}
