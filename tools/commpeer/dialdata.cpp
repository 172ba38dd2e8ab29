// The Dial/Data service: "INP" and "ENTER" prompts answered by request lines
// until an empty one, then the prices in blocks of ten lines closed by a
// checksum line, the fundamentals, the option series asked for at "ENTER",
// headlines and articles, and "END".
//
// Faults: "corrupt", "drop" and "duplicate" spoil a line of the first block's
// first sending; "fail N" sends the first block N times with a bad sum before
// a good one; "badsum" gives the first fundamentals block a wrong sum;
// "error" answers an option request without series by an "Error" line;
// "unknown" adds a "*" symbol the host does not know to the first block.
#include "tools/commpeer/service.h"

#include "comms/records.h"
#include "comms/service/tradingdays.h"

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

namespace {

// A line of 118 characters passes and one of 119 is reported, but it is still taken as a request.
constexpr std::size_t kLongestLine = 118;
constexpr int kBlockLines = 10;

// Checks the shape only: 99/99/99 matches too.
const std::string kDate = "\\d\\d/\\d\\d/\\d\\d";

// What the driver asked for, gathered over all its request lines and served once the empty line
// has come. The vectors keep the order of asking, which is the order of serving.
struct Requests {
    std::vector<std::string> dailyDates, dailySymbols;
    std::vector<std::pair<std::string, std::pair<int16_t, int16_t>>> histories;  // symbol, trading days
    std::vector<int> fields;
    std::vector<std::string> fundSymbols, headlineSymbols, articleIds;
    bool fundamentals = false;
};

// Both arguments are long long, so a format must use %lld. One that uses only the first leaves the
// second unread.
std::string Format(const char* format, long long a, long long b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The six-digit count field of a value: mantissa and power of ten.
int64_t CountField(int64_t v, int64_t& decoded) {
    // Trailing zeros move into the power until the value fits five digits: 1234500 becomes 12345
    // with e = 2, so the field is 212345 and decoded is 1234500 again.
    int e = 0;
    while (v >= 100000 && v % 10 == 0) v /= 10, ++e;
    // More than five significant digits do not fit: 123456 is sent as 99999. decoded follows the
    // clipped value, so the expected record holds what the line says and not the volume of the
    // row.
    if (v >= 100000) v = 99999;
    decoded = v;
    for (int i = 0; i < e; ++i) decoded *= 10;
    return e * 100000 + v;
}

// The daily-price line of a row, with two decimals; its sum goes onto sums.
std::string PriceLine(const PriceRow& p, std::vector<int64_t>& sums, int64_t& decoded) {
    // "01/15/99" becomes "990115".
    const std::string ymd = p.date.substr(6, 2) + p.date.substr(0, 2) + p.date.substr(3, 2);
    const int64_t count = CountField(p.volume, decoded);
    char line[96];
    // Prices are in hundredths, so 12.50 goes out as 0001250. With a symbol of up to eight
    // characters the open price fills columns 19 to 25, which sendBlock relies on when it spoils a
    // digit.
    std::snprintf(line, sizeof line, "???D%-8s2%s%07lld%07lld%07lld%07lld%06lld%06d\r", p.symbol.c_str(), ymd.c_str(),
                  static_cast<long long>(p.open), static_cast<long long>(p.high), static_cast<long long>(p.low),
                  static_cast<long long>(p.close), static_cast<long long>(count), 0);
    // The sum takes the count as it is coded in the line, not the decoded volume. The last field
    // is zero and adds nothing.
    sums.push_back(p.open + p.high + p.low + p.close + count);
    return line;
}

// The request forms, compiled once.
const std::regex kDateLine("(" + kDate + " )+");
// Groups: the symbol, the first date and the last date. The "$O" of an option is allowed but not
// captured.
const std::regex kHistoryItem("(?:\\$O)?\\((\\S+)\\) (" + kDate + ") (" + kDate + ")");
const std::regex kHistoricalHeadlines("\\$HN HEAD " + kDate);
const std::regex kFieldNumber("\\d+");
const std::regex kFundamentalsItem("(\\S+)\\((" + kDate + ")\\)");
const std::regex kWord("[^ ;$]+");
const std::regex kHistoricalArticle("\\S+ \\S+ " + kDate);
// Group 1 is the symbol of an option, group 2 that of a stock; one of them matches, never both.
const std::regex kDailyItem("\\$O\\((\\S+)\\)|([^ ;$()]+)");

// One conversation with the driver. askRequests fills r_, which the serving steps then only read.
// The methods return false when the connection gives out; wrong behaviour of the driver is noted
// as a violation and the play goes on.
class DialData {
public:
    explicit DialData(ServiceRun& run) : run_(run) {}

    bool play() {
        // The three log-in lines must come in this order. A wrong one is reported and the next
        // prompt still follows.
        for (const char* answer : {"$EQ", "$MD", "$SP"}) {
            std::string line;
            if (!run_.send("INP\r") || !run_.readLine(line)) return false;
            if (line != answer) run_.violation("log-in answer " + line + " for " + answer);
        }
        // The order is that of the protocol, and the first step to fail ends the session without
        // "END".
        return askRequests() && servePrices() && serveFundamentals() && serveNews() && run_.send("END\r");
    }

private:
    // The request lines, one a prompt, until the empty one.
    bool askRequests() {
        for (;;) {
            std::string line;
            // Once "$DD" has set enter_, the remaining prompts are "ENTER".
            if (!run_.send(enter_ ? "ENTER\r" : "INP\r") || !run_.readLine(line)) return false;
            if (line.empty()) return true;
            if (line.size() > kLongestLine) run_.violation("a line of " + std::to_string(line.size()) + " characters");
            // These lines are answered at once, before the next prompt, whereas the others are
            // only collected. Before "$DD" such a line would be split into items like any other.
            if (enter_ && (line.rfind("O ", 0) == 0 || line.rfind("G ", 0) == 0)) {
                if (!answerOwnLine(line)) return false;
                continue;
            }
            if (std::regex_match(line, kDateLine)) {
                // A date takes nine characters with its blank, and the pattern demands the last
                // blank too: "01/15/99 01/18/99 " is 18 long and gives the dates at 0 and 9.
                for (std::size_t i = 0; i + 9 <= line.size(); i += 9) r_.dailyDates.push_back(line.substr(i, 8));
                continue;
            }
            std::vector<std::string> items;
            std::istringstream split(line);
            // A semicolon at the end of the line adds no empty item.
            for (std::string item; std::getline(split, item, ';');) items.push_back(item);
            int options = 0;
            // A line must be all options or have none. Items with a date range count as well, as
            // they can start with "$O(" too.
            for (const std::string& item : items) options += item.rfind("$O(", 0) == 0;
            if (options != 0 && options != static_cast<int>(items.size()))
                run_.violation("options among stocks: " + line);
            for (const std::string& item : items) takeItem(item);
        }
    }

    // Sorts one item into r_. The same text can mean different things, so section_ decides: "42"
    // is a field number under "$FUN" but a daily symbol before any heading. The history form and
    // the headings are tested first because they are valid in every section.
    void takeItem(const std::string& item) {
        std::smatch m;
        if (std::regex_match(item, m, kHistoryItem)) {
            // The dates become trading day numbers here, so that servePrices can compare a range
            // with plain integers.
            r_.histories.push_back(
                {m[1], {TradingDayOf(DayFromText(m[2].str())), TradingDayOf(DayFromText(m[3].str()))}});
        } else if (std::regex_match(item, kHistoricalHeadlines)) {
            section_ = "$CN HEAD";  // historical headlines name their symbols as current ones do
        } else if (item == "$FUN" || item == "$CN HEAD" || item == "$CN NUMB" || item == "$HN NUMB" || item == "$DD") {
            // The section lasts over the following lines until another heading replaces it.
            section_ = item;
            r_.fundamentals = r_.fundamentals || item == "$FUN";
            if (item == "$DD") enter_ = true;
        } else if (section_ == "$FUN" && std::regex_match(item, kFieldNumber)) {
            r_.fields.push_back(std::stoi(item));
        } else if (section_ == "$FUN" && std::regex_match(item, m, kFundamentalsItem)) {
            // Only the symbol is kept; the date in the brackets just has to be there.
            r_.fundSymbols.push_back(m[1]);
        } else if (section_ == "$CN HEAD" && std::regex_match(item, kWord)) {
            r_.headlineSymbols.push_back(item);
        } else if (section_ == "$CN NUMB" && std::regex_match(item, kWord)) {
            r_.articleIds.push_back(item);
        } else if (section_ == "$HN NUMB" && std::regex_match(item, kHistoricalArticle)) {
            // a historical article: this service keeps none
        } else if (section_.empty() && std::regex_match(item, m, kDailyItem)) {
            r_.dailySymbols.push_back(m[1].matched ? m[1].str() : m[2].str());
            // Daily rows are chosen by symbol and date together, so the dates have to come first.
            // The symbol is kept even when they did not.
            if (r_.dailyDates.empty()) run_.violation("a daily symbol before its dates: " + item);
        } else {
            run_.violation("not a request: " + item);
        }
    }

    // "O symbol": its option series now; "G symbol date" has no MarketGuide data here.
    bool answerOwnLine(const std::string& line) {
        // Without a second blank, as in "O IBM", find gives npos and the count reaches past the
        // end, so substr takes the rest. "G IBM 01/15/99" gives 5 - 2 = 3 characters.
        const std::string symbol = line.substr(2, line.find(' ', 2) - 2);
        std::string bytes;
        for (const OptionRow& o : run_.scenario.options) {
            if (line[0] != 'O' || o.root != symbol) continue;
            bytes += "C " + o.symbol + " 0 0 " + o.value + "\r";
            ServiceRecord r;
            r.clear();
            r.setKind(ServiceRecord::kOptionSeries);
            r.setSymbol(o.symbol);
            // The last four characters are two letters and a two-character code, the rest is the
            // root: "IBMAE00" splits into IBM, A, E and 00. A symbol in the scenario must
            // therefore have at least four characters.
            const std::size_t n = o.symbol.size();
            r.setRoot(o.symbol.substr(0, n - 4));
            r.setLetter(31, o.symbol[n - 4]);
            r.setLetter(32, o.symbol[n - 3]);
            r.setCodeText(o.symbol.substr(n - 2));
            r.setF32(45, std::strtof(o.value.c_str(), nullptr));
            run_.serve(HM_DATA, &r);
        }
        // Without series nothing is sent and the next prompt follows at once, except under
        // "error".
        if (!bytes.empty() || run_.scenario.fault != "error") return bytes.empty() || run_.send(bytes);
        // The answer to an Error line is a single byte without a line end, so readLine would not
        // do. A negative value means that no byte came.
        int c;
        if (!run_.send("Error 0000000000000No data for " + symbol + "\r") ||
            (c = run_.line.readByte(run_.deadline)) < 0)
            return false;
        if (c != 'C') run_.violation("an Error line answered with " + std::string(1, static_cast<char>(c)));
        return true;
    }

    // Sends a block until the driver confirms it; false when it went away.
    bool sendBlock(const std::vector<std::string>& lines, const std::vector<int64_t>& sums, bool first) {
        // Counts the spoiled sendings still to come: faultCount for "fail", one for the three
        // faults that spoil a line, none for a later block or another fault.
        const std::string& fault = run_.scenario.fault;
        int bad = first ? (fault == "fail" ? run_.scenario.faultCount
                                           : fault == "corrupt" || fault == "drop" || fault == "duplicate")
                        : 0;
        for (;;) {
            int64_t sum = 0;
            std::string bytes;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                std::string line = lines[i];
                // The sum grows before the line is spoiled or left out, so the checksum line stays
                // that of the good block and disagrees with the lines sent.
                sum += sums[i];
                if (bad && i == 0) {
                    if (fault == "drop") continue;
                    if (fault == "duplicate") bytes += line;
                    // Column 21 is the third of the seven digits of the open price. One more there
                    // adds 10000 to the sum, and 9 turned to 0 takes 90000 off, so the change
                    // survives the division by 100 in the checksum line.
                    if (fault == "corrupt" || fault == "fail")
                        line[21] = line[21] == '9' ? '0' : static_cast<char>(line[21] + 1);
                }
                bytes += line;
            }
            // The last two digits of the sum are not sent: four prices and a count of 100 make
            // 500, which goes out as &&&0000005000000.
            bytes += Format("&&&%07lld%06lld\r", sum / 100, 0);
            std::string answer;
            if (!run_.send(bytes) || !run_.readLine(answer)) return false;
            if (answer == "C") {
                // The block counts as delivered all the same, or the two sides would be out of
                // step.
                if (bad) run_.violation("a spoiled block was confirmed");
                return true;
            }
            // Any answer but "C" is treated as a refusal and leads to another sending. The loop
            // ends only by a "C" or a lost connection.
            if (answer != "N") run_.violation("a block answered with " + answer);
            if (!bad)
                run_.violation("a good block was refused");
            else
                --bad;
        }
    }

    // Serves the histories first and then the daily rows, in the order asked. The answer to "PRI"
    // must come, but its text is not checked.
    bool servePrices() {
        std::string answer;
        if (!run_.send("PRI\r") || !run_.readLine(answer)) return false;
        // These point into the scenario, whose price list must not change while they are in use.
        std::vector<const PriceRow*> rows;
        for (const auto& [symbol, range] : r_.histories)
            for (const PriceRow& p : run_.scenario.prices) {
                const int16_t t = TradingDayOf(DayFromText(p.date));
                // Both ends of the range belong to it.
                if (p.symbol == symbol && t >= range.first && t <= range.second) rows.push_back(&p);
            }
        for (const std::string& symbol : r_.dailySymbols)
            for (const PriceRow& p : run_.scenario.prices)
                for (const std::string& date : r_.dailyDates)
                    if (p.symbol == symbol && p.date == date) rows.push_back(&p);
        std::vector<std::string> lines;
        std::vector<int64_t> sums;
        // Held back until the driver confirms the block, so that a block it never accepted leaves
        // no expected records.
        std::vector<ServiceRecord> records;
        bool first = true;
        auto flush = [&]() {
            // With 20 rows the loop has already sent two full blocks and the last call finds
            // nothing to send; with 25 it sends the remaining five.
            if (lines.empty()) return true;
            if (!sendBlock(lines, sums, first)) return false;
            for (const ServiceRecord& r : records) run_.serve(HM_DATA, &r);
            lines.clear(), sums.clear(), records.clear();
            // Faults apply to the first block only, and its repeats are handled inside sendBlock.
            first = false;
            return true;
        };
        int64_t decoded = 0;
        if (run_.scenario.fault == "unknown") {  // a "*" symbol the host does not know
            const PriceRow nobody{"*NOBODY", "01/15/99", 100, 100, 100, 100, 100};
            // No record goes with this line, as the host is not to get one. It takes one of the
            // ten places, so the first block then has room for nine real rows.
            lines.push_back(PriceLine(nobody, sums, decoded));
        }
        for (const PriceRow* p : rows) {
            lines.push_back(PriceLine(*p, sums, decoded));
            ServiceRecord r;
            r.clear();
            r.setKind(ServiceRecord::kPrices);
            r.setSymbol(p->symbol);
            r.setDate(p->date);
            const int64_t prices[4] = {p->open, p->high, p->low, p->close};
            for (int i = 0; i < 4; ++i) r.setPrice(i, static_cast<float>(static_cast<double>(prices[i]) / 100.0));
            // decoded was set by the PriceLine call above for this same row.
            r.setCount(0, static_cast<int32_t>(decoded));
            records.push_back(r);
            if (static_cast<int>(lines.size()) == kBlockLines && !flush()) return false;
        }
        return flush();
    }

    bool serveFundamentals() {
        if (!r_.fundamentals) return true;
        std::string lines;
        // May wrap at 256 without harm, since only the low seven bits are used.
        uint8_t lineSum = 0;
        std::vector<ServiceRecord> records;
        for (const std::string& symbol : r_.fundSymbols) {
            std::string line = symbol;
            int onLine = 0;
            for (int field : r_.fields) {
                // With twelve fields the first line holds the symbol and ten values, the second
                // the symbol and two. The count restarts at 1 because the current value goes onto
                // the new line.
                if (onLine++ == 10) {  // ten values a line, the symbol again on the next
                    // The carriage return is added after the summing and is not part of it. The
                    // repeated symbol is.
                    for (char c : line) lineSum = static_cast<uint8_t>(lineSum + static_cast<uint8_t>(c));
                    lines += line + "\r";
                    line = symbol;
                    onLine = 1;
                }
                // Stands for a value the scenario lacks. If several rows match, the last one wins.
                std::string value = "-99999";
                for (const FundRow& f : run_.scenario.funds)
                    if (f.symbol == symbol && f.field == field) value = f.value;
                line += " " + value;
                ServiceRecord r;
                r.clear();
                r.setKind(ServiceRecord::kFundamental);
                r.setSymbol(symbol);
                r.setDate(run_.scenario.today);
                r.setItem(static_cast<int16_t>(field));
                const long long v = std::atoll(value.c_str());
                // Values are in hundredths, 1250 being 12.5. The marker for a missing value
                // becomes the largest float.
                r.setF32(33, v == -99999 ? 3.4028235e38f : static_cast<float>(v * 0.01));
                records.push_back(r);
            }
            for (char c : line) lineSum = static_cast<uint8_t>(lineSum + static_cast<uint8_t>(c));
            lines += line + "\r";
        }
        // The sum travels as one character. Raising values below 32 keeps it out of the control
        // characters, where 13 would end the line early: 13 is sent as 45.
        int sum = lineSum & 0x7F;
        if (sum < 32) sum += 32;
        std::string opening = "<START$FUN>\r";
        // Runs at most twice: a spoiled sending under "badsum", then a good one.
        for (bool spoiled = run_.scenario.fault == "badsum";; spoiled = false) {
            std::string answer;
            // The wrong mark is 33, or 34 when 33 would be right, so it always differs from the
            // sum.
            const char mark = static_cast<char>(spoiled ? (sum == 33 ? 34 : 33) : sum);
            if (!run_.send(opening + lines + "&" + std::string(1, mark) + "\r") || !run_.readLine(answer)) return false;
            // The opening goes out once; a repeat starts with the value lines.
            opening.clear();
            // True in both wrong cases: a spoiled block confirmed, or a good one refused.
            if ((answer == "C") == spoiled) run_.violation("fundamentals answered " + answer);
            if (answer == "C" || !spoiled) break;
        }
        for (const ServiceRecord& r : records) run_.serve(HM_DATA, &r);
        return run_.send("<END$FUN>\r");
    }

    bool serveNews() {
        if (r_.headlineSymbols.empty() && r_.articleIds.empty()) return true;
        std::string answer;
        // After the fundamentals the driver is prompted with "PRI" again. Without them the
        // exchange at the start of servePrices is enough.
        if (r_.fundamentals && (!run_.send("PRI\r") || !run_.readLine(answer))) return false;
        std::string bytes;
        for (const std::string& symbol : r_.headlineSymbols)
            for (const NewsRow& n : run_.scenario.news) {
                if (n.symbol != symbol) continue;
                // The literals are split because a hex escape takes every hex digit after it:
                // "\x01" and "0" written together would be read as \x010.
                bytes +=
                    "\x01"
                    "0" +
                    n.id + "\x1c " + n.id + " X 09.30 AM  " + n.text + "\r";
                HeadlineRecord h;
                h.clear();
                h.setCode(n.id);
                h.setDate(run_.scenario.today);
                h.setTime("09:30:00");
                // The line carries the whole text, but the record expects its first 80 characters
                // and the first 15 of the id.
                h.setHeadline(n.text.substr(0, 80));
                h.setStory(n.id.substr(0, 15));
                run_.serve(HM_HEADLINE, &h);
            }
        for (const std::string& id : r_.articleIds)
            for (const NewsRow& n : run_.scenario.news) {
                if (n.id != id) continue;
                bytes +=
                    "\x01"
                    "1" +
                    n.id + "\x02" + n.text + "\rSecond line of " + n.id + "\x03\r";
                ArticleRecord a;
                a.clear();
                a.setSymbol(n.symbol);
                a.setDate(n.date);
                a.setKindText(n.kind);
                a.setArticleId(n.id);
                a.setFileName(n.id.substr(0, 8) + ".TXT");
                run_.serve(HM_ARTICLE_STORED, &a);
                // The text the stored file should have. Line ends travel as a bare carriage return
                // and are expected in the file as carriage return and line feed. Ids with the same
                // first eight characters would share one entry.
                run_.articles[n.id.substr(0, 8) + ".TXT"] = n.text + "\r\nSecond line of " + n.id + "\r\n";
            }
        return run_.send(bytes);
    }

    ServiceRun& run_;
    Requests r_;
    // Empty until the first heading, which is when plain items are daily symbols.
    std::string section_;
    bool enter_ = false;
};

}  // namespace

bool PlayDialData(ServiceRun& run) { return DialData(run).play(); }
