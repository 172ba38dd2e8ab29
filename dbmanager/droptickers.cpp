/*
 * Packs a ticker text into mime data as bytes with a closing NUL, and reads it back without
 * trusting that the NUL is there.
 */
#include "dbmanager/droptickers.h"

#include <QByteArray>
#include <QMimeData>

#include <algorithm>
#include <cstring>

const QString kDropTickersMime = QStringLiteral("application/x-CF_TOVDROPTICKERS");

QMimeData* MakeDropTickers(const std::string& tickers) {
    auto* data = new QMimeData;
    QByteArray bytes(tickers.data(), static_cast<qsizetype>(tickers.size()));
    bytes.append('\0');
    data->setData(kDropTickersMime, bytes);
    return data;
}

std::string ReadDropTickers(const QMimeData* data) {
    if (!data || !data->hasFormat(kDropTickersMime)) return {};
    const QByteArray bytes = data->data(kDropTickersMime);
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // Without a NUL, find returns end and all the bytes count as text; 1000 such bytes yield 899
    // characters.
    const char* nul = std::find(begin, end, '\0');
    const auto length = std::min<std::ptrdiff_t>(nul - begin, kDropTickersMax);
    return std::string(begin, static_cast<size_t>(length));
}
