// The Interactive Data driver in this process, on the Friday 15 January
// 1999: requests and their sums, the link layer's framing, checks and
// retransmissions, records by packet and request letter, error packets and
// the service's form of symbols.
#include "tests/comms/servicedriver.h"
#include "tools/commpeer/idcframe.h"

#include <gtest/gtest.h>

namespace {

using lltest::Request;

// What the service sends: numbered, summed packets and prompts.
class IdcService {
public:
    // The greeting and the answer to the identification.
    IdcService() {
        packet("Q").prompt();
        next_ = 1;
        packet("$").packet("Q").prompt();
        request_ = 3;
    }
    // Starts the answers to the next numbered request.
    IdcService& answer() {
        next_ = 1;
        numbered_ = true;
        return *this;
    }
    IdcService& packet(const std::string& body, int sequence = -1) {
        const int n = sequence >= 0 ? sequence : next_;
        next_ = n + 1;
        bytes += IdcPacket(n, numbered_ ? request_ : 0, body);
        return *this;
    }
    IdcService& prompt() {
        bytes += ">\x11";
        return *this;
    }
    // "Q" and the prompt: the request is answered; the next one has the next number.
    IdcService& ready() {
        packet("Q").prompt();
        ++request_;
        return *this;
    }
    IdcService& end() {
        answer().packet("X");
        return *this;
    }
    std::string bytes;

private:
    int next_ = 1, request_ = 1;
    bool numbered_ = false;
};

class Lumb32Test : public lltest::ServiceDriverTest {
protected:
    Lumb32Test() : ServiceDriverTest("lumb32") {}

    // The numbered requests written, without their sums and carriage returns.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t cr; (cr = written.find('\r', from)) != std::string::npos; from = cr + 1)
            if (written[from] == '*') out.push_back(written.substr(from, cr - from - 2));
        return out;
    }
};

TEST_F(Lumb32Test, AHistoryRequestGoesOutWithItsTwoDigitSum) {
    host.add(HM_NEXT_PRICE_REQUEST, Request("IBM", 'S', "01/04/99", "01/15/99", 4));
    IdcService s;
    s.answer().packet("H" + IdcPack("0,990115,127.5,0,124,0,126,0,1230,0,125,")).ready().end();
    converse(s.bytes);
    EXPECT_NE(written.find("*03HQIBM,D99010499011546\r"), std::string::npos) << written;
    EXPECT_EQ(written.substr(0, 8), "$000028\r") << "the identification, vendor 0000";
    EXPECT_EQ(requests(), (std::vector<std::string>{"*03HQIBM,D990104990115", "*04X"}));
    ASSERT_EQ(host.records.size(), 1u);
    EXPECT_EQ(lltest::PricesText(host.records[0]), "18 IBM 01/15/99 125 127.5 124 126 123000,0,0");
    EXPECT_EQ(host.count(HM_BROKEN_OFF), 0);
}

TEST_F(Lumb32Test, ShortRangesAreListRequestsOneDateAtATime) {
    host.add(HM_NEXT_PRICE_REQUEST, Request("IBM", 'S', "01/14/99", "01/15/99"));
    host.add(HM_NEXT_PRICE_REQUEST, Request("ES", 'U', "01/15/99", "01/15/99"));
    host.add(HM_NEXT_PRICE_REQUEST, Request("IBM", 'L', "", "", 0, "IBM"));
    host.add(HM_NEXT_PRICE_REQUEST, Request("IBM2", 'L', "", "", 0, "IBM"));
    IdcService s;
    s.answer().packet("L" + IdcPack("990114,11,9,10,5,,10,")).ready();
    s.answer().packet("L" + IdcPack("990115,12,10,NA,5,,11,")).ready();
    s.answer().packet("L" + IdcPack("1,2,100,3,4,5,6,7,8,")).ready();
    s.end();
    converse(s.bytes);
    EXPECT_EQ(requests(),
              (std::vector<std::string>{"*03LQD990114,IBM", "*04LQD990115,IBM", "*05LCD990115,ES", "*06X"}));
    ASSERT_EQ(host.records.size(), 2u) << "the list answer whose close is NA sends nothing";
    EXPECT_EQ(host.records[0].date(), "01/14/99");
    EXPECT_EQ(host.records[0].price(3), 10.0f);
    EXPECT_EQ(host.records[1].symbol(), "ES");
    EXPECT_EQ(host.records[1].date(), "01/15/99") << "a futures list answer carries its request's date";
    EXPECT_EQ(host.records[1].price(3), 100.0f);
    EXPECT_EQ(host.records[1].price(1), 101.0f);
}

TEST_F(Lumb32Test, OneOptionChainRequestForTwoRecordsOfOneText) {
    host.add(HM_NEXT_OPTION_CHAIN_REQUEST, Request("IBM", 'L', "", "", 0, "IBM"));
    host.add(HM_NEXT_OPTION_CHAIN_REQUEST, Request("IBMX", 'L', "", "", 0, "IBM"));
    IdcService s;
    s.answer().packet("N IBMAXE CLL JAN 99 125/A 125.5").ready().end();
    converse(s.bytes);
    EXPECT_EQ(requests(), (std::vector<std::string>{"*03NNIBM * * * *", "*04X"}));
    ASSERT_EQ(host.records.size(), 1u);
    const ServiceRecord& r = host.records[0];
    EXPECT_EQ(r.kind(), ServiceRecord::kOptionSeries);
    EXPECT_EQ(r.symbol(), "IBMAE");
    EXPECT_EQ(r.root(), "IBM");
    EXPECT_EQ(r.codeText(), "A");
    EXPECT_EQ(r.f32(45), 125.5f);
}

TEST_F(Lumb32Test, PackedNumbersAndEscapedBytesUnpack) {
    IdcService s;
    s.answer().packet(std::string("S") + "\x12\xB4\xA5\xBD\xFF").packet("T " + std::string("a\x03z")).ready().end();
    converse(s.bytes);
    EXPECT_NE(host.terminal.find("12,4.5,NA,\r"), std::string::npos) << host.terminal;
    EXPECT_NE(host.terminal.find("a\x03z\r"), std::string::npos) << "DLE ETX inside a packet is data";
}

// Each price reads as the nearest float to its decimal, whether it is short
// enough to read by a division or not.
TEST_F(Lumb32Test, PricesReadAsTheNearestFloatToTheirDecimals) {
    const struct {
        const char* text;
        float value;
    } kCases[] = {{"0.1", 0.1f},
                  {"99.99", 99.99f},
                  {"-0.5", -0.5f},
                  {".5", 0.5f},
                  {"5.", 5.0f},
                  {"1234567", 1234567.0f},
                  {"16777217", 16777217.0f},
                  {"0.0000001", 1e-7f},
                  {"3.14159265", 3.14159265f},
                  {"0012.50", 12.5f}};
    IdcService s;
    s.answer();
    for (const auto& c : kCases) {
        host.add(HM_NEXT_PRICE_REQUEST, Request(std::string("S") + c.text, 'S', "01/15/99", "01/15/99"));
        s.packet("L" + IdcPack(std::string("990115,1,1,") + c.text + ",,,1,"));
    }
    s.ready().end();
    converse(s.bytes);
    ASSERT_EQ(host.records.size(), std::size(kCases));
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(host.records[i].price(3), kCases[i].value) << kCases[i].text;
}

TEST_F(Lumb32Test, APacketOutOfSequenceIsAskedForAgain) {
    host.add(HM_NEXT_PRICE_REQUEST, Request("IBM", 'S', "01/15/99", "01/15/99"));
    IdcService s;
    const std::string good = "L" + IdcPack("990115,11,9,10,5,,10,");
    s.answer().packet("?first").packet("?again", 1).packet("Q").prompt();
    s.packet(good, 2).ready().end();
    converse(s.bytes);
    EXPECT_NE(host.terminal.find("\rERROR: Packet out of sequence. Ignoring rest of current request packet\r"),
              std::string::npos);
    EXPECT_NE(written.find("*03G01"), std::string::npos) << written;
    EXPECT_EQ(host.records.size(), 1u);
}

TEST_F(Lumb32Test, TheSixthRetransmissionHangsUp) {
    host.add(HM_NEXT_PRICE_REQUEST, Request("IBM", 'S', "01/15/99", "01/15/99"));
    IdcService s;
    s.answer();
    for (int i = 0; i < 7; ++i) s.packet("G", 1).prompt();
    converse(s.bytes);
    EXPECT_NE(host.terminal.find("Too many Errors - hanging up\r"), std::string::npos);
    EXPECT_NE(host.terminal.find("Premature end of session\r"), std::string::npos);
    EXPECT_EQ(host.count(HM_BROKEN_OFF), 1);
    EXPECT_EQ(host.count(HM_LINE_MODE), 1);
}

TEST_F(Lumb32Test, IndexAnswersSendTheirBreadthItems) {
    host.add(HM_NEXT_PRICE_REQUEST, Request("NYSE", 'Q', "01/15/99", "01/15/99"));
    IdcService s;
    s.answer().packet("I" + IdcPack("0,990115,5,10,20,1500,1400,100,0,30,")).ready().end();
    converse(s.bytes);
    EXPECT_EQ(requests(), (std::vector<std::string>{"*03INYSED990115*", "*04X"}));
    std::vector<std::string> symbols;
    for (const ServiceRecord& r : host.records) symbols.push_back(std::string(r.symbol()));
    EXPECT_EQ(symbols, (std::vector<std::string>{"#NYSE", "!NYSELO", "!NYSEAI", "!NYSEDI", "!NYSEUI", "!NYSEDV"}))
        << "no advancing volume, so no UV";
}

TEST_F(Lumb32Test, ErrorPacketsAreShownAndReachTheHost) {
    host.add(HM_NEXT_PRICE_REQUEST, Request("IBM", 'S', "01/15/99", "01/15/99"));
    host.add(HM_NEXT_PRICE_REQUEST, Request("MSFT", 'S', "01/15/99", "01/15/99"));
    host.add(HM_NEXT_PRICE_REQUEST, Request("XX", 'S', "01/15/99", "01/15/99"));
    IdcService s;
    s.answer().packet("E55").packet("E117").packet("E4242 what went wrong").ready().end();
    converse(s.bytes);
    EXPECT_NE(host.terminal.find("IDC ERROR 55: IBM  Ticker not found on any exchange.\r"), std::string::npos);
    EXPECT_EQ(host.terminal.find("IDC ERROR 117"), std::string::npos);
    EXPECT_NE(host.terminal.find("IDC ERROR 4242: XX  what went wrong\r"), std::string::npos);
    EXPECT_EQ(host.texts(HM_TEXT), (std::vector<std::string>{"IBM", "MSFT", "XX"}));
}

TEST_F(Lumb32Test, SymbolsTranslateToTheServicesForm) {
    const struct {
        const char* symbol;
        const char* exchange;
        char type, classLetter;
        uint8_t flags;
        const char* form;
    } kCases[] = {
        {"ABCDE", "", 'S', ' ', 0, "ABCD.E"},     {"XYZ", "", 'P', 'A', 0, "XYZ.PR.A"},
        {"ABC", "TO", 'S', ' ', 2, "TSE-ABC"},    {"IBM", "NYSE", 'S', ' ', 1, "IBM@NYSE"},
        {"IBMAE", "", 'O', ' ', 0, "IBMA.E"},     {"12345678", "", 'S', ' ', 0, "12345678"},
        {"ABCDY", "", 'S', ' ', 0, "ABCD.ADR.Y"}, {"XYZ", "", 'W', ' ', 0, "XYZ.WS"},
        {"ABC", "#LON", 'S', ' ', 0, "LON-ABC"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(translate(c.symbol, c.exchange, c.type, c.classLetter, c.flags), c.form) << c.symbol;
}

}  // namespace
