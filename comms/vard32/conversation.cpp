// The conversation loop: lines of the service, each shown on the terminal,
// classified by the mode it arrives in and acted on.
#include "comms/vard32/internal/conversation.h"
#include "comms/vard32/vard32.h"

#include "comms/service/tradingdays.h"
#include "platform/base/asciicase.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace ll::vard32 {

namespace {

constexpr std::size_t kLongestLine = 512;
constexpr char kHeadlineMark = 1;

// The next line without its carriage return; false when the read failed,
// timed out or was cancelled, or a byte 255 came. The bytes gather in a
// buffer of the stack and go to the text once; the ordinary ones the line
// holds are taken in runs.
bool ReadLine(const ServiceLine& line, std::string& text) {
    auto ordinary = [](char c) { return static_cast<unsigned>(static_cast<uint8_t>(c) - 14) <= 240u; };
    char bytes[kLongestLine];
    std::size_t n = 0;
    while (n < kLongestLine) {
        const std::string_view run = line.held(kLongestLine - n);
        std::size_t k = 0;
        for (; k < run.size() && ordinary(run[k]); ++k) bytes[n + k] = run[k];
        line.skip(k);
        n += k;
        if (n == kLongestLine) break;
        const int c = line.readByte();
        if (static_cast<unsigned>(c - 14) > 240u) [[unlikely]] {  // below 14 (a failed read too) or 255
            if (c < 0 || c == 255) return false;
            if (c == '\n') continue;
            if (c == '\r') break;
        }
        bytes[n++] = static_cast<char>(c);
    }
    text.assign(bytes, n);
    return true;
}

enum Keyword { kNone, kEnd, kErr, kReady, kInp, kEnterPrompt, kPri };

// A line matches a keyword when it equals the keyword's first characters.
Keyword KeywordOf(const std::string& line) {
    if (line.empty() || line.size() > 5) return kNone;  // longer than any keyword
    static const std::pair<const char*, Keyword> kKeywords[] = {
        {"END", kEnd}, {"ERR", kErr}, {"READY", kReady}, {"INP", kInp}, {"ENTER", kEnterPrompt}, {"PRI", kPri}};
    for (const auto& [word, keyword] : kKeywords)
        if (std::strncmp(word, line.c_str(), line.size()) == 0 && line.size() <= std::strlen(word)) return keyword;
    return kNone;
}

bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

bool PromptMode(Mode m) { return m == kNormal || m == kEnter || m == kHeadlines || m == kArticle; }

// The keyword lines; false when the line is none of them in this mode.
bool Keyworded(Conversation& c, const std::string& line) {
    switch (KeywordOf(line)) {
    case kEnd:
        c.ended = true;
        return true;
    case kErr:
        if (c.mode != kFundamentals && c.mode != kArticle) c.mode = kAfterError;
        c.send("C");
        return true;
    case kReady:
        c.send("C");
        return true;
    case kInp:
        if (c.mode != kNormal) return false;
        if (c.inpPrompts < 3)
            c.send(std::string(c.inpPrompts == 0 ? "$EQ" : c.inpPrompts == 1 ? "$MD" : "$SP") + "\r");
        else
            RunRequests(c, false);
        ++c.inpPrompts;
        return true;
    case kEnterPrompt:
        if (!PromptMode(c.mode)) return false;
        c.mode = kEnter;
        RunRequests(c, true);
        return true;
    case kPri:
        if (!PromptMode(c.mode)) return false;
        c.mode = kPrices;
        c.send("C\r");
        return true;
    case kNone:
        break;
    }
    return false;
}

void Act(Conversation& c, const std::string& line) {
    if (Keyworded(c, line)) return;
    const Mode m = c.mode;
    const bool mark =
        line.size() >= 2 && line[0] == kHeadlineMark && (m == kPrices || m == kHeadlines || m == kArticle);
    if (m == kPrices && line.size() >= 4 && StartsWith(line, "???") &&
        (line[3] == 'D' || line[3] == 'S' || line[3] == 'F')) {
        PriceLine(c, line);
    } else if ((m == kPrices || m == kEnter) && StartsWith(line, "&&&")) {
        BlockChecksum(c, line);
    } else if (m == kPrices && line == "<START$FUN>") {
        c.mode = kFundamentals;
    } else if (m == kFundamentals && line == "<END$FUN>") {
        c.mode = kNormal;
    } else if (m == kFundamentals && StartsWith(line, "&")) {
        FundamentalsChecksum(c, line);
    } else if ((m == kAfterError || m == kFundamentals) && StartsWith(line, "???")) {
        TextLine(c, line);
    } else if (mark && (line[1] == '0' || line[1] == '2')) {
        c.mode = kHeadlines;
        HeadlineLine(c, line);
    } else if (mark && (line[1] == '1' || line[1] == '3')) {
        c.mode = kArticle;
        ArticleStart(c, line);
    } else if (m == kEnter && StartsWith(line, "G")) {
        MarketGuideLine(c, line);
    } else if (m == kEnter && StartsWith(line, "C")) {
        OptionLine(c, line);
    } else if (m == kEnter && ll::AsciiLowerText(line.substr(0, 5)) == "error") {
        c.tell(HM_PROBLEM_TEXT, (line.size() > 19 ? line.substr(19) : std::string()).c_str());
        c.send("C");
    } else if (m == kArticle) {
        ArticleText(c, line);  // the text of the open article, up to its end mark
    } else if (m == kFundamentals) {
        FundamentalsLine(c, line);
    }
}

}  // namespace

bool Conversation::send(const std::string& bytes) {
    if (!line->send(bytes, true)) over = true;
    return !over;
}

std::string ColumnText(const std::string& line, std::size_t from, std::size_t width) {
    if (from >= line.size()) return {};
    std::string text = line.substr(from, width);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace ll::vard32

using namespace ll::vard32;

const ServiceDriverName kServiceDriverName = {"VARD32", "Dial/Data Setup"};

int SrvcStartTranslation(CommMessageCallback host) {
    const ServiceLine& line = TheServiceLine();
    if (!host || !line.ready()) return 1;
    auto c = std::make_unique<Conversation>();
    c->host = host;
    c->line = &line;
    c->today = TodayDay();
    c->todayText = DayText(c->today);
    std::fill(std::begin(c->hostField), std::end(c->hostField), -1);
    c->tell(HM_ECHO, nullptr);
    std::string text;
    while (!c->over && !c->ended) {
        if (!ReadLine(line, text)) break;
        text += '\r';  // shown as it came
        c->tell(HM_TERMINAL_TEXT, text.c_str());
        text.pop_back();
        Act(*c, text);
    }
    CloseArticle(*c);
    if (!(c->ended && c->finished)) c->tell(HM_BROKEN_OFF);
    return 1;
}
