// A portfolio file and its book: reading the whole file into a book, and
// saving the book back whole. A save never writes over a file it could not
// have read, nor a book that holds only part of its file.
#pragma once

#include "portfolio/core/acctrecord.h"
#include "portfolio/core/coreapi.h"
#include "portfolio/core/transbook.h"

// Clears the book and reads the file into it (TransBook::Load with the
// date and stop-loss settings): the file's PortfolioState. The account
// record is filled only from a readable file; changed (when not null) is
// set to 1 when an update changed a position.
SULVIK32CORE_API int ReadPortfolio(const char* path, AcctRecord& account, TransBook& book, short date, int locked,
                                   int first, int days, int* changed);

// Writes the magic, the account record with the book's cash as its cash
// balance, and the book's records into a scratch file installed over the
// file. 1 when saved; 0 with the file unchanged when it is missing,
// read-only or unreadable, when the book is partial, or when a write fails.
SULVIK32CORE_API int WritePortfolio(const char* path, AcctRecord& account, const TransBook& book);
