// The registry of storable annotation types: trend lines, texts, pictures
// and news markers. The real-time types are not registered.
#include "indicators/tickerattrs.h"

#include <iterator>

namespace {

template <class T>
Attribute* Make() {
    return new T();
}

struct Registration {
    ll::AttributeFactory factory;
    int typeId;
};

constexpr Registration kTypes[] = {{Make<TrendLine>, 1}, {Make<Text>, 2}, {Make<Bitmap>, 3}, {Make<News>, 4}};

}  // namespace

namespace ll {

int RegisteredAttributeTypes() { return static_cast<int>(std::size(kTypes)); }

bool IsRegisteredAttributeType(int typeId) {
    for (const Registration& r : kTypes)
        if (r.typeId == typeId) return true;
    return false;
}

Attribute* CreateRegisteredAttribute(int typeId) {
    for (const Registration& r : kTypes)
        if (r.typeId == typeId) return r.factory();
    return nullptr;
}

}  // namespace ll
