// Writing fundamentals as the outside fundamentals program does: values and
// criteria into "funddata" and "fundcrit" of the first equity directory
// through the library's own table classes (made when absent), and the
// strategy into "rivozev.ini" of the suite home through the profile writer.
// The demo database and the tests' fixtures are both written by these.
#pragma once

#include "fundamentals/fundtables.h"

#include <string>
#include <utility>
#include <vector>

struct FundamentalsSettings {
    std::string fieldsType = "MARKETGUIDE";
    std::string strategyName, strategyDescription;
    std::vector<std::pair<int, std::string>> fields;               // the selected fields in order, with display names
    std::string denominators, numerators, multipliers;             // ';' lists of field numbers
    std::vector<std::pair<int, std::string>> factors;              // "F<n>" settings
    std::string list;                                              // [RankFields] LIST
    std::vector<std::pair<std::string, std::string>> urc;          // [URCSettings] keys
    std::vector<std::pair<std::string, std::string>> preferences;  // [Preferences] keys
};

// A criterion that takes part in ranking, without limits.
CritDesc RankedCriterion(int field, char service, char source, char order, double weight);

// Each false when a table cannot be opened or a write fails.
bool WriteFundValues(const std::vector<FundDesc>& values);
bool WriteCriteria(const std::vector<CritDesc>& criteria);
bool WriteFundamentalsSettings(const FundamentalsSettings& settings);
