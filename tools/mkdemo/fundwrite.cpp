// The fundamentals writer: tables through FundData and CritData, settings
// through WritePrivateProfileString, key by key.
#include "tools/mkdemo/fundwrite.h"

#include "market/paths.h"
#include "platform/profile/profile.h"

#include <memory>
#include <string>

namespace {

// Stores rows in two tables of the first equity directory and a strategy in an ini file of the
// project directory. Both row writers open their table through OpenTable, add the rows one by one
// and stop at the first failure without removing those already added. The paths are looked up anew
// on each call, so they must be set before a writer runs.
std::string EquityDirectory() { return FirstLocalPath(GetEquityPaths()); }

// Opens the table read/write, creating it when it is not there yet.
template <class Table>
bool OpenTable(const char* name, std::unique_ptr<Table>& table) {
    // The table name is joined straight onto this path, so the path must end in a separator, as
    // "./data/equity/" does.
    const std::string directory = EquityDirectory();
    const int mode = FundamentalFilesExist((directory + name).c_str()) ? NDX_READWRITE : NDX_CREATE;
    table = std::make_unique<Table>(mode, name, directory.c_str());
    return table->status == 0;
}

std::string SettingsFile() { return std::string(GetProjectPath()) + "rivozev.ini"; }

}  // namespace

CritDesc RankedCriterion(int field, char service, char source, char order, double weight) {
    // Zeroing leaves LowerLimit and UpperLimit at 0; a caller that wants a limit sets it on the
    // returned copy.
    CritDesc c{};
    c.fieldnum = static_cast<int16_t>(field);
    c.service = service;
    c.rank = 1;
    c.order = order;
    c.source = source;
    c.weight = weight;
    return c;
}

bool WriteFundValues(const std::vector<FundDesc>& values) {
    std::unique_ptr<FundData> table;
    if (!OpenTable(funddata, table)) return false;
    // The loop copies each row because AddFundamentals is given a non-const pointer; the caller's
    // vector stays unchanged.
    for (FundDesc value : values)
        if (!table->AddFundamentals(&value)) return false;
    return true;
}

bool WriteCriteria(const std::vector<CritDesc>& criteria) {
    std::unique_ptr<CritData> table;
    if (!OpenTable(fundcrit, table)) return false;
    for (CritDesc c : criteria)
        if (!table->AddCritera(&c)) return false;
    return true;
}

bool WriteFundamentalsSettings(const FundamentalsSettings& s) {
    const std::string file = SettingsFile();
    const std::string ext = s.fieldsType + "-EXT";
    bool ok = true;
    auto put = [&](const std::string& section, const std::string& key, const std::string& value) {
        // After one failed write the && skips all later ones; keys already written stay in the
        // file.
        ok = ok && WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str());
    };
    put("LoadStrategies", "StrategyName", s.strategyName);
    put("LoadStrategies", "StrategyDescription", s.strategyDescription);
    put("SelectedFields", "FieldsType", s.fieldsType);
    put("SelectedFields", "NumFields", std::to_string(s.fields.size()));
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        // Position and field number are separate keys: a first field {1, "P/E Ratio"} gives 0=1
        // here and 1=P/E Ratio in the section named by fieldsType.
        put("SelectedFields", std::to_string(i), std::to_string(s.fields[i].first));
        put(s.fieldsType, std::to_string(s.fields[i].first), s.fields[i].second);
    }
    put(ext, "DenominatorFields", s.denominators);
    put(ext, "NumeratorFields", s.numerators);
    put(ext, "MultiplyFields", s.multipliers);
    for (const auto& [field, setting] : s.factors) put(ext, "F" + std::to_string(field), setting);
    put("RankFields", "LIST", s.list);
    for (const auto& [key, value] : s.urc) put("URCSettings", key, value);
    for (const auto& [key, value] : s.preferences) put("Preferences", key, value);
    return ok;
}
