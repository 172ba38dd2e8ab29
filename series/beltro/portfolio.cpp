// Reading portfolio files for portfolio groups: open and check the header,
// decode the fields of a position record that the group computation uses.
#include "series/beltro/portfolio.h"

#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/suiteio/files.h"

#include <cmath>
#include <cstring>
#include <string>

PortfolioPosition DecodePosition(const uint8_t (&record)[kPositionBytes]) {
    PortfolioPosition p{};
    p.status = static_cast<char>(record[4]);
    p.side = static_cast<char>(record[5]);
    p.kind = static_cast<char>(record[7]);
    const uint8_t* text = record + 9;
    const size_t length = strnlen(reinterpret_cast<const char*>(text), sizeof p.symbol - 1);
    std::memcpy(p.symbol, text, length);
    uint32_t bits = record[30] | record[31] << 8 | record[32] << 16 | static_cast<uint32_t>(record[33]) << 24;
    std::memcpy(&p.shares, &bits, sizeof bits);
    return p;
}

int32_t PositionWeight(float shares) {
    if (std::isnan(shares)) return 0;
    if (shares >= 2147483647.0f) return INT32_MAX;
    if (shares <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(shares);
}

int OpenPortfolio(const char* account) {
    if (!IsSafeFileStem(account)) return -1;
    const std::string path = std::string(FirstLocalPath(GetProfitPaths())) + account + ".pft";
    QuietErrors quiet;
    const int handle = TOV_Open(path.c_str(), TOV_MODE_READ);
    if (handle < 1) return -1;
    uint8_t header[kPortfolioHeaderBytes];
    if (TOV_Read(handle, header, sizeof header) != static_cast<int>(sizeof header) ||
        (header[0] | header[1] << 8) != kPortfolioMagic) {
        TOV_Close(handle);
        return -1;
    }
    return handle;
}
