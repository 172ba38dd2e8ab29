// Invented names for the demo: symbols, company and fund names, CUSIPs. Every
// symbol handed out is unique within the run and a safe file stem; company
// names are built from invented syllables, so none is a real firm's.
#pragma once

#include "tools/mkdemo/random.h"

#include <set>
#include <string>

class NameMaker {
public:
    explicit NameMaker(DemoRandom& random) : random_(random) {}

    // Marks a fixed symbol as taken; false when it already was.
    bool Reserve(const std::string& symbol);
    // A new symbol of random capital letters, minLength to maxLength long,
    // followed by suffix (e.g. "X" for funds).
    std::string NewSymbol(int minLength, int maxLength, const std::string& suffix = "");
    // True when most symbols of that many letters are taken, so that drawing
    // more would be slow (the caller widens it).
    bool Exhausted(int length) const;

    // "Belquin Drilling Corp": an invented root, the industry word, a suffix.
    std::string CompanyName(const std::string& industryWord);
    // "Dunmorix Growth Fund".
    std::string FundName();
    // Eight characters: a six-character issuer and a two-digit issue number.
    std::string NewIssuer();

private:
    std::string Root();
    const char* Pick(const char* const* words, int count) { return words[random_.Below(count)]; }

    DemoRandom& random_;
    std::set<std::string> taken_;
    int byLength_[16] = {};  // taken symbols by length
};
