/*
 * Turns a scenario file into the row lists of a Scenario, one tagged line at a time, and looks up
 * a symbol's error row. Blank lines are skipped, and the first line with an unknown tag or a
 * missing required word ends the load with that line in the message. Rows read before it stay in
 * the scenario.
 */
#include "tools/commpeer/scenario.h"

#include <fstream>
#include <sstream>

const ErrorRow* Scenario::errorFor(const std::string& symbol) const {
    // With several rows for a symbol the first in the file wins.
    for (const ErrorRow& e : errors)
        if (e.symbol == symbol) return &e;
    return nullptr;
}

bool LoadScenario(const std::string& path, Scenario& s, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the scenario " + path;
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag;
        if (!(words >> tag)) continue;
        bool read = true;
        if (tag == "today")
            read = static_cast<bool>(words >> s.today);
        else if (tag == "vendor")
            read = static_cast<bool>(words >> s.vendor);
        else if (tag == "fault") {
            read = static_cast<bool>(words >> s.fault);
            // Unchecked because the count is optional: "fault NAME" alone leaves faultCount at its
            // 1.
            words >> s.faultCount;
        } else if (tag == "price") {
            PriceRow p;
            read = static_cast<bool>(words >> p.symbol >> p.date >> p.open >> p.high >> p.low >> p.close >> p.volume);
            s.prices.push_back(p);
        } else if (tag == "fund") {
            FundRow f;
            read = static_cast<bool>(words >> f.symbol >> f.field >> f.value);
            s.funds.push_back(f);
        } else if (tag == "option") {
            OptionRow o;
            read = static_cast<bool>(words >> o.root >> o.symbol >> o.code >> o.value);
            s.options.push_back(o);
        } else if (tag == "news") {
            NewsRow n;
            // The headline is the rest of the line, inner blanks included, and must not be empty.
            read = static_cast<bool>(words >> n.symbol >> n.id >> n.date >> n.kind) &&
                   static_cast<bool>(std::getline(words >> std::ws, n.text));
            s.news.push_back(n);
        } else if (tag == "wanted") {
            // Stops quietly at the first word that is no number; further "wanted" lines add to the
            // list.
            for (int field; words >> field;) s.wanted.push_back(field);
        } else if (tag == "error") {
            ErrorRow e;
            read = static_cast<bool>(words >> e.symbol >> e.number);
            // Not checked, since the text may be left out.
            std::getline(words >> std::ws, e.text);
            s.errors.push_back(e);
        } else
            read = false;
        if (!read) {
            error = "not a scenario line: " + line;
            return false;
        }
    }
    return true;
}
