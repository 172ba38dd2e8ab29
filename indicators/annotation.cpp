// The annotation base: its 14-byte record (indicator class, day, stored
// price, reference price, data class) and the stored form of prices.
#include "indicators/annotation.h"

#include "indicators/internal/attrio.h"
#include "platform/base/le.h"

#include <cstdlib>

// Holds the annotation names and the base class's share of storage: its allocation, its fixed
// record and the conversion of prices relative to a reference price.
const char kTrendLineName[] = "Trendline";
const char kTextName[] = "Text";
const char kNewsName[] = "News";
const char kBitmapName[] = "Graphic";
const char kRTTrendLineName[] = "RTTrendline";
const char kRTTextName[] = "RTText";
const char kRTBitmapName[] = "RTGraphic";
const char kRTNewsName[] = "RTNews";

// Being noexcept, a null result makes the new expression yield null without running the
// constructor. Blocks come from calloc, so operator delete must use free.
void* Attribute::operator new(std::size_t size) noexcept { return std::calloc(1, size); }

void Attribute::operator delete(void* block) { std::free(block); }

// A short read returns before any member is changed.
int Attribute::Read(int handle) {
    unsigned char record[14];
    if (ll::AttrRead(handle, record, sizeof record) != static_cast<int>(sizeof record)) return 0;
    m_indClass = ll::LoadI16(record);
    m_day = ll::LoadI16(record + 2);
    m_price = ll::LoadF32(record + 4);
    m_refPrice = ll::LoadF32(record + 8);
    m_dataClass = ll::LoadI16(record + 12);
    return 1;
}

// Offsets must match Read. Both classes are narrowed to 16 bits, so larger values don't survive a
// round trip.
int Attribute::Write(int handle) {
    unsigned char record[14];
    ll::StoreI16(record, static_cast<int16_t>(m_indClass));
    ll::StoreI16(record + 2, m_day);
    ll::StoreF32(record + 4, m_price);
    ll::StoreF32(record + 8, m_refPrice);
    ll::StoreI16(record + 12, static_cast<int16_t>(m_dataClass));
    return ll::AttrWrite(handle, record, sizeof record) == static_cast<int>(sizeof record);
}

// With reference price 50, a price of 55 becomes 1.1 in class 1 and 5 in class 3.
float Attribute::Factor(float price) const {
    if (m_dataClass == 1) return m_refPrice == 0 ? price : price / m_refPrice;
    if (m_dataClass == 3) return price - m_refPrice;
    return price;
}

// Must mirror Factor case by case, including the zero test.
float Attribute::Unfactor(float price) const {
    if (m_dataClass == 1) return m_refPrice == 0 ? price : price * m_refPrice;
    if (m_dataClass == 3) return price + m_refPrice;
    return price;
}

// Converts in place, so a second call would factor the price twice.
void Attribute::FactorPrices() { m_price = Factor(m_price); }
void Attribute::UnfactorPrices() { m_price = Unfactor(m_price); }

int Attribute::HitTest(unsigned, POINT&) { return 0; }

const char* RTTrendLine::Name() { return kRTTrendLineName; }
const char* RTText::Name() { return kRTTextName; }
const char* RTBitmap::Name() { return kRTBitmapName; }
