// One line of records.log for a record the host was given (HM_DATA,
// HM_HEADLINE, HM_ARTICLE_STORED): every field of its kind, floats as "%.9g"
// (which gives a float back bit for bit), texts through LogText. The peer of
// the tests writes what it served in the same form, so the two compare.
#pragma once

#include <string>

std::string RecordLine(int message, const void* record);

// A text as one line of a log: control characters and bytes past 126 as
// C escapes, so every message stays one line whatever it holds.
std::string LogText(const char* text);
