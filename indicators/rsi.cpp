// What the two RSIs share: the fixed levels 70 and 30 as values 2 and 3,
// which the zone barometer reads as its bounds.
#include "indicators/internal/barometers.h"
#include "indicators/oscillators.h"

DataClass rsiIndicator::GetDataClass() { return 5; }
PlotClass rsiIndicator::GetPlotClass() { return 8; }
float rsiIndicator::GetUserValue2(short, int32_t) { return 70; }
float rsiIndicator::GetUserValue2(short) { return 70; }
float rsiIndicator::GetUserValue3(short, int32_t) { return 30; }
float rsiIndicator::GetUserValue3(short) { return 30; }
int rsiIndicator::Barometer(short date, int32_t time) { return ll::ZoneBarometer(this, date, 5, time); }
