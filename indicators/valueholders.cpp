// The value holders: each maps the stored record of a bar onto the value
// operations, in both forms (the date-only form reading time 0).
#include "indicators/storage.h"

// Turns a bar's stored record into the float values callers ask for. Each getter that reads a
// record fetches it through GetData on every call and picks one field, keeping nothing itself. The
// date-only forms look up time 0, so they match the timed forms called with 0.
float OneValInd::GetUserValue1(short date, int32_t time) { return GetData(date, time).value; }
float OneValInd::GetUserValue1(short date) { return GetData(date, 0).value; }

// The conversion to float is exact only up to 16777216 in magnitude; larger integers may be
// rounded.
float OneIntInd::GetUserValue1(short date, int32_t time) { return static_cast<float>(GetData(date, time).value); }
float OneIntInd::GetUserValue1(short date) { return static_cast<float>(GetData(date, 0).value); }

float TwoValInd::GetUserValue1(short date, int32_t time) { return GetData(date, time).value1; }
float TwoValInd::GetUserValue1(short date) { return GetData(date, 0).value1; }
float TwoValInd::GetUserValue2(short date, int32_t time) { return GetData(date, time).value2; }
float TwoValInd::GetUserValue2(short date) { return GetData(date, 0).value2; }

// The record's second number is not offered as a user value: this reads 0 without a lookup, and
// GetERValue returns value2 instead.
float OneValERInd::GetUserValue2(short, int32_t) { return 0; }
float OneValERInd::GetUserValue2(short) { return 0; }
float OneValERInd::GetERValue(short date, int32_t time) { return GetData(date, time).value2; }
float OneValERInd::GetERValue(short date) { return GetData(date, 0).value2; }

float ThreeValInd::GetUserValue1(short date, int32_t time) { return GetData(date, time).value1; }
float ThreeValInd::GetUserValue1(short date) { return GetData(date, 0).value1; }
float ThreeValInd::GetUserValue2(short date, int32_t time) { return GetData(date, time).value2; }
float ThreeValInd::GetUserValue2(short date) { return GetData(date, 0).value2; }
float ThreeValInd::GetUserValue3(short date, int32_t time) { return GetData(date, time).value3; }
float ThreeValInd::GetUserValue3(short date) { return GetData(date, 0).value3; }
