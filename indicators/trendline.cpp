// TrendLine: two anchors in the file (anchor 0 in the base record), the
// auto-extend flag from version 1 on, and the hit test of its segment.
#include "indicators/annotation.h"

#include "indicators/internal/attrio.h"
#include "platform/base/le.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Keeps a line's two anchors both as days and prices and as device points. Prices are factored
// only for the record: Read unfactors them after loading, Write factors, saves and unfactors
// again. Scale places the device points from a rectangle, and HitTest works from those points
// alone, so they must be set before it is called.
TrendLine::TrendLine() { m_version = 1; }

const char* TrendLine::Name() { return kTrendLineName; }

void TrendLine::FactorPrices() {
    for (float& p : m_prices) p = Factor(p);
}

void TrendLine::UnfactorPrices() {
    for (float& p : m_prices) p = Unfactor(p);
}

int TrendLine::Read(int handle) {
    if (!Attribute::Read(handle)) return 0;
    unsigned char anchor[6];
    if (ll::AttrRead(handle, anchor, sizeof anchor) != static_cast<int>(sizeof anchor)) return 0;
    m_days[0] = m_day;
    m_prices[0] = m_price;
    m_days[1] = ll::LoadI16(anchor);
    m_prices[1] = ll::LoadF32(anchor + 2);
    UnfactorPrices();
    if (m_version >= 1) {
        unsigned char flag[2];
        if (ll::AttrRead(handle, flag, sizeof flag) != static_cast<int>(sizeof flag)) return 0;
        m_autoExtend = ll::LoadI16(flag);
    } else {
        // A record before version 1 ends without the flag. Write always appends it, so the version
        // is raised to match, and the flag becomes 1 for class 0, else 0.
        m_version = 1;
        m_autoExtend = m_indClass == 0 ? 1 : 0;
    }
    return 1;
}

int TrendLine::Write(int handle) {
    m_day = m_days[0];
    FactorPrices();
    // Taken after factoring, so that both anchors reach the file in the same form.
    m_price = m_prices[0];
    unsigned char tail[8];
    ll::StoreI16(tail, m_days[1]);
    ll::StoreF32(tail + 2, m_prices[1]);
    ll::StoreI16(tail + 6, static_cast<int16_t>(m_autoExtend));
    const int ok =
        Attribute::Write(handle) && ll::AttrWrite(handle, tail, sizeof tail) == static_cast<int>(sizeof tail);
    // Runs even when a write failed, so the line in memory gets its unfactored prices back.
    UnfactorPrices();
    m_price = m_prices[0];
    return ok;
}

void TrendLine::Bound() {
    m_extents = {std::min(m_points[0].x, m_points[1].x), std::min(m_points[0].y, m_points[1].y),
                 std::max(m_points[0].x, m_points[1].x), std::max(m_points[0].y, m_points[1].y)};
}

void TrendLine::Scale(RECT* r) {
    m_points[0].x = r->left;
    m_points[1].x = r->right;
    const bool falling = m_height > 0;  // P1 below P0 on the device
    m_points[0].y = falling ? r->top : r->bottom;
    m_points[1].y = falling ? r->bottom : r->top;
}

namespace {

// Whether a and b lie on the line or on its two sides.
bool Straddle(int a, int b) { return (a >= 0 && b <= 0) || (a <= 0 && b >= 0); }

}  // namespace

int TrendLine::HitTest(unsigned, POINT& p) {
    Bound();
    const POINT p0 = m_points[0];
    const int dx = m_points[1].x - p0.x;
    const int dy = m_points[1].y - p0.y;
    // Vertical and level lines are settled first, since dx and dy are divisors below.
    if (dx == 0) return std::abs(p0.x - p.x) <= 5;
    if (dy == 0) return std::abs(p0.y - p.y) <= 10 && p0.x <= p.x && p.x <= m_points[1].x;
    if (p.x < m_extents.left || p.x > m_extents.right || p.y < m_extents.top || p.y > m_extents.bottom) return 0;
    const double slope = static_cast<double>(dy) / dx;
    const double inverse = static_cast<double>(dx) / dy;
    auto yAt = [&](int x) { return static_cast<int>(std::trunc(p0.y + (x - p0.x) * slope)); };
    auto xAt = [&](int y) { return static_cast<int>(std::trunc(p0.x + (y - p0.y) * inverse)); };
    // Hits lie within about 5 across or 10 up or down of the line. For (0,0) to (100,50), point
    // (40,24) fails here, the line's y being 17 and 22, but passes the next test, its x being 68
    // and 28.
    if (Straddle(p.y - yAt(p.x - 5), p.y - yAt(p.x + 5))) return 1;
    return Straddle(p.x - xAt(p.y + 10), p.x - xAt(p.y - 10)) ? 1 : 0;
}
