// The suite's broadcast message. Every process of the suite binds one datagram
// socket in a per-user runtime folder ($XDG_RUNTIME_DIR/ledgerline, else
// /tmp/ledgerline-<uid>); a post reaches every process there, the sender
// included. Datagrams from another user id, or malformed, are dropped.
#pragma once

#include "platform/suiteio/api.h"

#include <cstdint>

enum TOVMessageKind : int {
    TickerChanged = 0,  // ';'-list of tickers whose data changed
    ChartTickers = 1,   // ';'-list for the charting program
    ListChanged = 2,    // a list name
    SysMsgLogChanged = 3,
    ReloadMasterList = 4,
    SelectTickers = 5,  // ';'-list to select in the database manager
};

inline constexpr int TOV_MESSAGE_TEXT_MAX = 127;

// The id of the broadcast message, the same in every process.
DRUMEL32_API unsigned GetRegisteredTOVMessage();

// Posts kind and text (null for none; cut to 127 characters) to every process
// of the suite. Binds this process's socket first, so the sender receives its
// own post. A busy receiver is waited for briefly (a quarter of a second at
// most, and once only while it stays stuck); past that it misses the message.
// Nonzero when the message was sent to at least one process.
DRUMEL32_API int PostTOVMessage(int kind, const char* text);

// For a received message's second parameter: nonzero when this process posted it.
DRUMEL32_API int IsMessageMine(intptr_t lParam);

// Copies the text of a received message: at most size - 1 (and at most 127)
// characters and a NUL. Returns the number of characters copied, 0 (and an
// empty text) for an unknown handle. The last 64 received messages are known.
DRUMEL32_API int GetMessageData(intptr_t lParam, char* buffer, int size);

// The receiving side. The descriptor to watch for incoming messages (the
// process's socket is bound on first use); -1 when it cannot be bound, as when
// the runtime folder is not ours alone. Once bound, the number stays the same
// for the life of the process.
DRUMEL32_API int TOV_MessageSocket();

// Takes one pending message without blocking: 1 and the message's parameters
// (kind, handle for IsMessageMine and GetMessageData), 0 when none is pending.
DRUMEL32_API int TOV_ReceiveMessage(unsigned* wParam, intptr_t* lParam);
