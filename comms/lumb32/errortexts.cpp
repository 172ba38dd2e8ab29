// The service's error numbers and their texts, as the service's documents
// spelled them.
#include "comms/lumb32/internal/session.h"

namespace ll::lumb32 {

// Looks up the fixed text for an error number in a table built into the function, so a new number
// needs only a new row. ErrorPacket calls it with the digits that follow the "E" of an error
// packet and puts the text at the end of its terminal line. The pointer returned is to a string
// literal, which lasts as long as the program and must not be freed or written to.
const char* ErrorText(int number) {
    static const struct {
        int number;
        const char* text;
    } kTexts[] = {
        {0, "Unknown command code."},
        {1, "Transaction not long enough."},
        {2, "Indentifier must be delimited by a comma."},
        {3, "Timeout on read. Session Terminated."},
        {4, "Mismatched securities. End of session. Retry again."},
        {20, "Invalid month."},
        {21, "Invalid day for specified month."},
        {22, "Date must be numeric."},
        {23, "Invalid date specified."},
        {51, "Invalid security type."},
        {52, "Invalid period."},
        {53, "Invalid security identifier."},
        {54, "Blank identifier is invalid."},
        {55, "Ticker not found on any exchange."},
        {56, "Exchange part must be three of four characters long."},
        {57, "Invalid exchange."},
        {58, "Ticker not known on specified exchange."},
        {59, "Ticker part cannot be longer than four characters."},
        {60, "CUSIP numbers must be eight or nine characters."},
        {61, "Invalid check digit on nine character CUSIP."},
        {62, "Invalid character at start of identifier."},
        {63, "* is invalid in the middle of the identifier."},
        {64, "Ticker part too long."},
        {65, "Invalid character in security identifier."},
        {66, "Invalid character for check digit."},
        {67, "Security not covered by COMPUSTAT."},
        {68, "The combination of identifier and exchange code is invalid."},
        {69, "Security not covered by Market Guide."},
        {70, "The combination of identifer and securty type is invalid."},
        {101, "Weekend dates not valid for list requests."},
        {102, "Requested date range is invalid."},
        {105, "Start later than end date."},
        {106, "Date is later than the latest available price date."},
        {107, "List date is later than the latest available price date."},
        {109, "Friday dates required for weekly data."},
        {110, "Monthly data not yet available."},
        {111, "No data available."},
        {117, "Requested data later than date of fundamental data on file."},
        {120, "Vendor ID must be numeric."},
        {201, "The latest price information is more than 90 days old."},
        {202, "The latest price information is more than 15 days old."},
        {305, "Vendor ID sent in $ packet does not match identifier on computer."},
        {801, "You do not have access priviledges to this data."},
        {999, "Billable transactions not allowd for administrative reasons."},
        {1000, "Unrecoverable error."},
        {5996, "Another user with the same user ID is on the system."},
    };
    // A linear scan, so rows may stand in any order and numbers may have gaps; of two rows with
    // the same number the first would win. For 55 it passes the rows before it and returns "Ticker
    // not found on any exchange."; for 103 it runs off the end.
    for (const auto& t : kTexts)
        if (t.number == number) return t.text;
    // Null means the number has no row, and a caller must test for it before formatting.
    // ErrorPacket then prints the packet's own text after the number and symbol, so an unlisted
    // number such as 103 still reaches the terminal.
    return nullptr;
}

}  // namespace ll::lumb32
