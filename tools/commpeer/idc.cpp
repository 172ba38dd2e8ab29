// The Interactive Data service: a greeting, the vendor packet, then numbered
// requests with their two-digit sums, each answered by numbered, summed
// packets, "Q" and the prompt ">" XON; "*ssGnn" asks for the packets after nn
// again, a repeated request is answered again.
//
// Faults (on the first request that has data packets, first sending):
// "corrupt" a byte, "drop" or "duplicate" its first packet, "overlong" a
// first packet past the driver's buffer, "more" an "M" packet after the first
// packet, "resend" a "G" packet in place of the answer, "cr" a carriage
// return after the prompt, "endless" every sending spoiled.
#include "tools/commpeer/idcframe.h"
#include "tools/commpeer/service.h"

#include "comms/records.h"
#include "comms/service/tradingdays.h"

#include <cstdio>
#include <regex>
#include <sstream>

namespace {

// 1205 gives "12.05". The value must not be negative, because % would carry the sign into the
// decimals.
std::string Hundredths(int64_t v) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(v / 100), static_cast<long long>(v % 100));
    return text;
}

std::string Ymd(const std::string& mmddyy) { return mmddyy.substr(6, 2) + mmddyy.substr(0, 2) + mmddyy.substr(3, 2); }

// The request forms, compiled once.
const std::regex kResend("\\*(\\d\\d)G(\\d\\d)");
const std::regex kNumbered("\\*(\\d\\d)(.*)");
// Groups: a letter, the symbol, the first and the last date as yymmdd, and an optional tail that
// is not used.
const std::regex kHistory("H([QIUTF])([^,]+),D(\\d{6})(\\d{6})(,.+)?");
// Group 3 is the whole list with its leading comma. Group 4 holds just the last repetition, so
// Listed has to split group 3.
const std::regex kList("L([QUCO])D(\\d{6})((,[^,]+)+)");
const std::regex kFundamentals("!JE(\\d{6})((,[^,]+)+)");
const std::regex kOptionChain("NN(.+) \\* \\* \\* \\*");

// One conversation with the driver. converse reads and sorts the requests, answer_ builds the
// packet bodies and notes the expected records, and transmit numbers the packets, adds the fault
// and sends. The last request and its bodies are kept so that a repeat needs no second call of
// answer_.
class Idc {
public:
    explicit Idc(ServiceRun& run) : run_(run) {}

    // An answer's records count once the driver has moved on to its next
    // request; under "endless" it never does.
    bool play() {
        const bool played = converse();
        if (!played && run_.scenario.fault == "endless") run_.served.resize(committed_);
        return played;
    }

private:
    bool converse() {
        if (!transmit({"Q"}, false, 1)) return false;
        std::string line;
        if (!readRequest(line)) return false;
        if (line != "$" + run_.scenario.vendor) run_.violation("the vendor packet " + line);
        std::vector<std::string> answer = {"$"};
        // A wrong vendor gets an E305 packet, but the conversation goes on.
        if (line != "$" + run_.scenario.vendor) answer = {"E305"};
        if (!transmit(answer, false, 1)) return false;
        for (;;) {
            if (!readRequest(line)) return false;
            std::smatch m;
            // "*05G02" while request 5 is current asks for everything after packet 2, so sending
            // starts at 3. With another request number the line falls through and is judged as a
            // new request.
            if (std::regex_match(line, m, kResend) && std::stoi(m[1]) == sequence_) {
                if (!transmit(lastAnswer_, true, std::stoi(m[2]) + 1)) return false;
                continue;
            }
            // Must come before the numbered form, which this line also matches: there it would be
            // reported for its old number and answered as new.
            if (line == lastRequest_) {  // sent again after a "G" packet
                if (!transmit(lastAnswer_, true, 1)) return false;
                continue;
            }
            if (!std::regex_match(line, m, kNumbered)) {
                run_.violation("not a numbered request: " + line);
                continue;
            }
            // A new request shows that the previous answer was accepted, so all records served up
            // to now stand. It has to be noted before answer_ adds more.
            committed_ = run_.served.size();
            const int number = std::stoi(m[1]);
            if (number != expectedRequest_)
                run_.violation("request number " + m[1].str() + " for " + std::to_string(expectedRequest_));
            // Counts from 1 to 99 and round again: 98 leads to 99, and 99 to 1. It steps on by
            // itself, whatever number came.
            expectedRequest_ = expectedRequest_ % 99 + 1;
            // The packets carry the number the driver sent, even when it was not the expected one.
            sequence_ = number;
            lastRequest_ = line;
            const std::string body = m[2];
            // The closing request gets one packet without "Q" or prompt, and the conversation ends
            // well.
            if (body == "X") return transmit({"X"}, false, 1, false);
            // answer_ also notes the expected records, so it runs once a request. Repeats take the
            // stored bodies, or the records would be counted twice.
            lastAnswer_ = answer_(body);
            if (!transmit(lastAnswer_, false, 1)) return false;
        }
    }

    // The next line with its sum checked and taken off; "C" answers inside transmit.
    bool readRequest(std::string& line) {
        if (!run_.readLine(line)) return false;
        // Too short to hold a sum. The line is passed on as it is, and the caller judges it as a
        // request.
        if (line.size() < 2) {
            run_.violation("a request without its sum: " + line);
            return true;
        }
        const std::string digits = line.substr(line.size() - 2);
        line.resize(line.size() - 2);
        // The bytes are added up and the last two decimal digits count: "C" is 67, so it arrives
        // as "C67". A wrong sum is reported, but the request is still used.
        unsigned sum = 0;
        for (char c : line) sum += static_cast<uint8_t>(c);
        char expected[4];
        std::snprintf(expected, sizeof expected, "%02u", sum % 100);
        if (digits != expected) run_.violation("the sum of " + line + " is " + expected + ", not " + digits);
        return true;
    }

    std::string packet(int number, const std::string& body, bool spoil) const {
        return IdcPacket(number, sequence_, body, spoil);
    }

    // Sends the packets from number `from` on, "Q" and the prompt; the fault
    // goes into the first sending of the first answer with data.
    bool transmit(const std::vector<std::string>& bodies, bool again, int from, bool prompt = true) {
        const std::string& fault = run_.scenario.fault;
        // Leaves out the log-in, where sequence_ is still 0, the closing "X" and empty answers.
        // Faults strike once and never in a repeat, except "endless", which strikes every time.
        const bool inject = !fault.empty() && sequence_ > 0 && !bodies.empty() && bodies[0] != "X" &&
                            (fault == "endless" || (!again && !injected_));
        if (inject) injected_ = true;
        std::string bytes;
        // Packet number n carries bodies[n - 1], so a repeat from 3 starts at bodies[2] and the
        // packets keep their numbers.
        int number = from;
        for (std::size_t i = static_cast<std::size_t>(from - 1); i < bodies.size(); ++i, ++number) {
            const bool first = inject && i == static_cast<std::size_t>(from - 1);
            // No data goes out at all. The driver is expected to send the same request again,
            // which converse answers from lastAnswer_ without a fault.
            if (first && fault == "resend") return run_.send(packet(1, "G", false) + ">\x11");
            // The number still moves on, so the driver sees a gap: packet 2 comes first.
            if (first && fault == "drop") continue;
            if (first && fault == "duplicate") bytes += packet(number, bodies[i], false);
            if (first && fault == "overlong")
                bytes += packet(number, bodies[i] + std::string(600, '9'), false);
            else
                bytes += packet(number, bodies[i], first && (fault == "corrupt" || fault == "endless"));
            // Needs a second body, as there must be something left to send after the "M" packet.
            // The driver has to answer that with "C" before the rest follows, numbered from 1
            // again.
            if (first && fault == "more" && i + 1 < bodies.size()) {
                std::string c;
                if (!run_.send(bytes + packet(number + 1, "M", false) + ">\x11") || !readRequest(c)) return false;
                if (c != "C") run_.violation("an M packet answered with " + c);
                bytes.clear();
                // A copy is needed: bodies may be lastAnswer_ itself, which the next statement
                // replaces.
                std::vector<std::string> rest(bodies.begin() + static_cast<long>(i) + 1, bodies.end());
                // A later request for packets counts by the new numbering, so the stored bodies
                // must start where it starts.
                lastAnswer_ = rest;
                return transmit(rest, true, 1);
            }
        }
        // "Q" takes the number after the last body: 4 after three packets, 1 for an empty answer.
        bytes += prompt ? packet(number, "Q", false) + (inject && fault == "cr" ? ">\r" : ">\x11") : "";
        if (!prompt) bytes = packet(1, bodies[0], false);
        return run_.send(bytes);
    }

    // Builds the bodies of an answer, one a packet, and notes the records the host should get from
    // them as it goes.
    std::vector<std::string> answer_(const std::string& body) {
        std::smatch m;
        std::vector<std::string> out;
        if (std::regex_match(body, m, kHistory)) {
            const int16_t from = TradingDay(m[3]), to = TradingDay(m[4]);
            // A symbol with an error row gets that error as its whole answer, with the text
            // straight after the number.
            if (const ErrorRow* e = run_.scenario.errorFor(m[2])) return {"E" + std::to_string(e->number) + e->text};
            for (const PriceRow& p : run_.scenario.prices) {
                const int16_t t = TradingDayOf(DayFromText(p.date));
                if (p.symbol != m[2].str() || t < from || t > to) continue;
                // The order is high, low, close, volume, open, and not that of the row. The volume
                // is sent in whole hundreds: 12345 goes out as 123.
                out.push_back("H" + IdcPack("0," + Ymd(p.date) + "," + Hundredths(p.high) + ",0," + Hundredths(p.low) +
                                            ",0," + Hundredths(p.close) + ",0," + std::to_string(p.volume / 100) +
                                            ",0," + Hundredths(p.open) + ","));
                served(p);
            }
            // A range without rows still gets one packet.
            if (out.empty()) out.push_back("E111");
        } else if (std::regex_match(body, m, kList)) {
            // Each symbol has a packet of its own in the order asked, so an error or a missing row
            // does not hold up the others.
            for (const std::string& symbol : Listed(m[3])) {
                if (const ErrorRow* e = run_.scenario.errorFor(symbol)) {
                    out.push_back("E" + std::to_string(e->number) + e->text);
                    continue;
                }
                const PriceRow* row = nullptr;
                for (const PriceRow& p : run_.scenario.prices)
                    if (p.symbol == symbol && Ymd(p.date) == m[2].str()) row = &p;
                if (!row) {
                    out.push_back("E111");
                    continue;
                }
                out.push_back("L" + IdcPack(Ymd(row->date) + "," + Hundredths(row->high) + "," + Hundredths(row->low) +
                                            "," + Hundredths(row->close) + "," + std::to_string(row->volume / 100) +
                                            ",," + Hundredths(row->open) + ","));
                served(*row);
            }
        } else if (std::regex_match(body, m, kFundamentals)) {
            for (const std::string& symbol : Listed(m[2])) out.push_back(fundamentals(symbol));
        } else if (std::regex_match(body, m, kOptionChain)) {
            for (const OptionRow& o : run_.scenario.options) {
                if (o.root != m[1].str()) continue;
                std::string sent = o.symbol;
                // The symbol is sent with an X before its last character, IBMAE as IBMAXE, while
                // the record expects it without. The symbol must have at least two characters for
                // the letters below.
                sent.insert(sent.size() - 1, "X");
                out.push_back("N " + sent + " CLL JAN 99 125/" + o.code + " " + o.value);
                ServiceRecord r;
                r.clear();
                r.setKind(ServiceRecord::kOptionSeries);
                r.setSymbol(o.symbol);
                r.setRoot(o.root);
                r.setLetter(31, o.symbol[o.symbol.size() - 2]);
                r.setLetter(32, o.symbol.back());
                r.setCodeText(o.code);
                r.setF32(45, std::strtof(o.value.c_str(), nullptr));
                run_.serve(HM_DATA, &r);
            }
        } else {
            // The answer stays empty, so the driver gets "Q" and the prompt alone.
            run_.violation("not a request: " + body);
        }
        return out;
    }

    std::string fundamentals(const std::string& symbol) {
        const std::string date = "19" + Ymd(run_.scenario.today);
        std::string values = date;
        // The values are told apart by position, so all twenty are sent, with "NA" for one the
        // scenario lacks.
        for (int v = 1; v <= 20; ++v) {
            std::string value;
            for (const FundRow& f : run_.scenario.funds)
                if (f.symbol == symbol && f.field == v) value = f.value;
            values += "," + (value.empty() ? std::string("NA") : value);
            // A field that was not selected is in the packet but gives no record.
            if (std::find(run_.scenario.wanted.begin(), run_.scenario.wanted.end(), v) == run_.scenario.wanted.end())
                continue;
            ServiceRecord r;
            r.clear();
            r.setKind(ServiceRecord::kFundamental);
            r.setSymbol(symbol);
            r.setDate(run_.scenario.today);
            r.setItem(static_cast<int16_t>(v));
            r.setTag(2);
            // "NA" is expected as the largest float.
            r.setF32(33, value.empty() ? 3.4028235e38f : std::strtof(value.c_str(), nullptr));
            run_.serve(HM_DATA, &r);
        }
        return "!JE," + symbol + ",x," + IdcPack(values + ",");
    }

    void served(const PriceRow& p) {
        ServiceRecord r;
        r.clear();
        r.setKind(ServiceRecord::kPrices);
        r.setSymbol(p.symbol);
        r.setDate(p.date);
        const int64_t prices[4] = {p.open, p.high, p.low, p.close};
        // Reads the float back from the text that was sent, so it is rounded as a reader of those
        // digits would round it.
        for (int i = 0; i < 4; ++i) r.setPrice(i, std::strtof(Hundredths(prices[i]).c_str(), nullptr));
        // The count comes from the hundreds sent: a volume of 12345 went out as 123 and is
        // expected as 12300.
        r.setCount(0,
                   static_cast<int32_t>(
                       static_cast<long double>(std::strtof(std::to_string(p.volume / 100).c_str(), nullptr)) * 100));
        run_.serve(HM_DATA, &r);
    }

    static int16_t TradingDay(const std::string& ymd) {
        // Turns "990115" back into "01/15/99" for DayFromText.
        return TradingDayOf(DayFromText(ymd.substr(2, 2) + "/" + ymd.substr(4, 2) + "/" + ymd.substr(0, 2)));
    }
    static std::vector<std::string> Listed(const std::string& list) {
        std::vector<std::string> out;
        // Drops the leading comma that the patterns guarantee; with it the first symbol would be
        // empty. ",IBM,T" gives IBM and T.
        std::istringstream split(list.substr(1));
        for (std::string s; std::getline(split, s, ',');) out.push_back(s);
        return out;
    }

    ServiceRun& run_;
    // sequence_ stays 0 through the log-in, which keeps faults out of it. The first numbered
    // request is expected to be 3.
    int sequence_ = 0, expectedRequest_ = 3;
    // How many of run_.served belong to answers the driver has moved on from.
    std::size_t committed_ = 0;
    bool injected_ = false;
    std::string lastRequest_;
    std::vector<std::string> lastAnswer_;
};

}  // namespace

// False when the connection gave out before the closing "X" was answered.
bool PlayIdc(ServiceRun& run) { return Idc(run).play(); }
