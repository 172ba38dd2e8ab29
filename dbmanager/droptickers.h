// The drag-and-drop and clipboard format in which the master-list pane hands
// tickers to the tree pane: a ';'-separated text, NUL-terminated.
#pragma once

#include <QString>

#include <string>

class QMimeData;

// The format's MIME type (the suite's clipboard format name).
extern const QString kDropTickersMime;

// The largest text a drop hands on: the insert prompt's 900-byte buffer.
inline constexpr int kDropTickersMax = 899;

// New mime data holding the tickers in the format, NUL-terminated.
QMimeData* MakeDropTickers(const std::string& tickers);

// The dropped text: read within the data's size, up to its first NUL, cut to
// kDropTickersMax characters. Empty when the data lacks the format. The data
// may come from any program.
std::string ReadDropTickers(const QMimeData* data);
