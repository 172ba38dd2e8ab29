// The request file and the answers it gives.
#include "tools/commhost/requests.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A missing key and an empty value look alike to the callers: both give an empty string, from
// which they take their defaults.
std::string Field(const std::map<std::string, std::string>& entry, const char* key) {
    auto it = entry.find(key);
    return it == entry.end() ? std::string() : it->second;
}

}  // namespace

bool HostRequests::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the request file " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Cuts at the first '#' wherever it stands, so a value cannot contain one.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        int message = 0;
        if (!(words >> message)) {
            // No number at the start is fine for a blank or comment line, but other text fails the
            // load. Entries of earlier lines stay in lists_ then.
            if (line.find_first_not_of(" \t\r") != std::string::npos) {
                error = "not a request: " + line;
                return false;
            }
            continue;
        }
        Entry entry;
        for (std::string word; words >> word;) {
            const std::size_t equal = word.find('=');
            if (equal == std::string::npos) {
                error = "not key=value: " + word;
                return false;
            }
            // Splits at the first '=', so "a=b=c" stores "b=c" under "a". A key given twice keeps
            // its last value.
            entry[word.substr(0, equal)] = word.substr(equal + 1);
        }
        lists_[message].push_back(entry);
    }
    return true;
}

bool HostRequests::next(int message, RequestRecord& record) {
    auto list = lists_.find(message);
    // Creates the cursor at 0 on the first call for a message. Each message has its own, so one
    // list can be read while another is half done, and a finished list goes on answering false
    // until rewind() clears the cursors.
    std::size_t& at = cursors_[message];
    if (list == lists_.end() || at >= list->second.size()) return false;
    const Entry& e = list->second[at++];
    record.clear();
    record.setSymbol(Field(e, "symbol"));
    record.setSecond(Field(e, "second"));
    record.setKind(Field(e, "kind").empty() ? 0 : Field(e, "kind")[0]);
    // Base 0 takes the prefix into account: 0x10 is 16, 010 is 8, and a missing field is 0.
    record.setFlags(static_cast<uint32_t>(std::strtoul(Field(e, "flags").c_str(), nullptr, 0)));
    record.setStart(Field(e, "start"));
    record.setEnd(Field(e, "end"));
    if (!Field(e, "id").empty()) record.setArticleId(Field(e, "id"));
    record.setItem(static_cast<int16_t>(std::atoi(Field(e, "item").c_str())));
    return true;
}

bool HostRequests::fieldSelection(FieldSelection& selection) const {
    auto list = lists_.find(HM_FIELD_SELECTION);
    if (list == lists_.end() || list->second.empty()) return false;
    // Only the first entry for this message counts.
    const Entry& e = list->second.front();
    const std::string source = Field(e, "source");
    selection.setSource(source.empty() ? 0 : source[0]);
    std::istringstream fields(Field(e, "fields"));
    for (std::string field; std::getline(fields, field, ',');) selection.setWanted(std::atoi(field.c_str()), true);
    return true;
}

bool HostRequests::lookUp(SymbolLookup& lookup) const {
    auto list = lists_.find(HM_SYMBOL_LOOKUP);
    if (list == lists_.end()) return false;
    const std::string wanted(lookup.symbol());
    // The first entry whose "service" equals the symbol wins. Without a match the lookup is left
    // as it came.
    for (const Entry& e : list->second) {
        if (Field(e, "service") != wanted) continue;
        lookup.setSymbol(Field(e, "symbol"));
        lookup.setKind(Field(e, "kind").empty() ? 0 : Field(e, "kind")[0]);
        lookup.setItem(static_cast<int16_t>(std::atoi(Field(e, "item").c_str())));
        return true;
    }
    return false;
}
