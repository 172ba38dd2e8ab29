// Word lists and the rules that join them into invented names. Symbols are
// drawn letter by letter and redrawn on a clash.
#include "tools/mkdemo/names.h"

#include <iterator>

namespace {

// Draws everything from the DemoRandom the caller passed in, so each call moves that shared stream
// on and the order of calls decides the names. Symbols go through Reserve, whose set keeps them
// unique; fixed symbols have to be reserved before drawing starts, or a drawn one may already hold
// their place. Company and fund names both start from Root and are not checked for repeats.
constexpr std::size_t kDescriptionWidth = 35;  // a ticker's description field

const char* const kSyllables[] = {"ar",  "bel", "cor", "dun", "el",  "fen", "gar", "hal",  "ist",
                                  "jor", "kel", "lam", "mor", "nar", "ol",  "pel", "quin", "ros",
                                  "sel", "tor", "ul",  "vel", "wex", "yar", "zan", "bro",  "tal"};
const char* const kEndings[] = {"ex", "on", "ia", "ar", "ix", "ell", "en", "ent", "ico", "ra"};
const char* const kSuffixes[] = {"Inc", "Corp", "Co", "Holdings", "Group", "Ltd", "Industries"};
const char* const kFundKinds[] = {"Growth Fund", "Income Fund",   "Value Fund",     "Balanced Fund",
                                  "Bond Fund",   "Equity Income", "Small Cap Fund", "Index Fund"};

// Symbols of n letters: 26^n.
double SymbolSpace(int length) {
    double power = 1;
    for (int n = 0; n < length; ++n) power *= 26;
    return power;
}

}  // namespace

bool NameMaker::Reserve(const std::string& symbol) {
    // A repeated symbol leaves before the count below, so byLength_ counts each symbol once, by
    // its full length including a suffix.
    if (!taken_.insert(symbol).second) return false;
    if (symbol.size() < std::size(byLength_)) ++byLength_[symbol.size()];
    return true;
}

bool NameMaker::Exhausted(int length) const {
    // Draws slow down well before the space is full; stop at nine tenths.
    return byLength_[length] >= 0.9 * SymbolSpace(length);
}

std::string NameMaker::NewSymbol(int minLength, int maxLength, const std::string& suffix) {
    // The loop ends only when a free symbol turns up, so the caller should ask Exhausted before
    // drawing from a crowded length.
    for (;;) {
        const int length = minLength + random_.Below(maxLength - minLength + 1);
        std::string symbol;
        for (int i = 0; i < length; ++i) symbol += static_cast<char>('A' + random_.Below(26));
        symbol += suffix;
        if (Reserve(symbol)) return symbol;
    }
}

std::string NameMaker::Root() {
    std::string root = Pick(kSyllables, std::size(kSyllables));
    root += Pick(kSyllables, std::size(kSyllables));
    if (random_.Chance(0.6)) root += Pick(kEndings, std::size(kEndings));
    // Works because the syllables are lower-case ASCII: "bel" and "quin" become "Belquin".
    root[0] = static_cast<char>(root[0] - 'a' + 'A');
    return root;
}

std::string NameMaker::CompanyName(const std::string& industryWord) {
    const std::string name = Root() + " " + industryWord + " ";
    const std::string suffix = Pick(kSuffixes, std::size(kSuffixes));
    // An 11-letter root and a 13-letter industry word make 26 characters with their spaces;
    // "Industries" would bring that to 36, so "Co" is used.
    return name + (name.size() + suffix.size() <= kDescriptionWidth ? suffix : "Co");
}

std::string NameMaker::FundName() { return Root() + " " + Pick(kFundKinds, std::size(kFundKinds)); }

std::string NameMaker::NewIssuer() {
    static const char kChars[] = "0123456789ABCDEFGHJKLMNPRSTUVWXYZ";
    std::string cusip(1, static_cast<char>('0' + random_.Below(10)));
    // The alphabet leaves out I, O and Q; the - 1 keeps the terminating zero from being drawn.
    for (int i = 0; i < 5; ++i) cusip += kChars[random_.Below(static_cast<int>(sizeof kChars - 1))];
    return cusip + "10";
}
