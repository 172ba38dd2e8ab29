// The seven preference objects, made on first use with their ".\" names.
#include "indicators/internal/prefsets.h"

namespace ll {

namespace {

struct PreferenceObjects {
    TkrPrefs stocks{".\\stocks.prf"}, index{".\\index.prf"}, market{".\\market.prf"}, group{".\\group.prf"},
        future{".\\future.prf"};
    GlobalPrefs chart{".\\global.prf"}, print{".\\print.prf"};
};

PreferenceObjects& Objects() {
    static PreferenceObjects objects;
    return objects;
}

}  // namespace

TkrPrefs& KindPrefs(ClassType type) {
    PreferenceObjects& o = Objects();
    switch (type) {
    case ctGroup:
    case ctSector:
        return o.group;
    case ctIndex:
        return o.index;
    case ctFutures:
        return o.future;
    case ctMarket:
        return o.market;
    default:
        return o.stocks;
    }
}

GlobalPrefs& SelectionSet(int flag) { return flag ? Objects().print : Objects().chart; }

void SetChartPens(Indicator& indicator, int index) { SetChartPens(SelectionSet(0), indicator, index); }

void SetChartPens(GlobalPrefs& set, Indicator& indicator, int index) {
    if (const GlobalPrefData* r = set.Find(index))
        indicator.SetPenColors(r->pen1, r->pen2, r->pen3);
    else
        indicator.SetPenColors(-1, -1, -1);
}

void ForgetPreferences() {
    PreferenceObjects& o = Objects();
    for (TkrPrefs* prefs : {&o.stocks, &o.index, &o.market, &o.group, &o.future})
        *prefs = TkrPrefs(prefs->GetFilename());
    for (GlobalPrefs* set : {&o.chart, &o.print}) *set = GlobalPrefs(set->GetFilename());
}

}  // namespace ll
