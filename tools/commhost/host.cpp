// The host messages, answered and logged. records.log has one line a record
// with every field of its kind, floats printed exactly ("%.9g" gives a float
// back bit for bit); messages.log one line a message; terminal.log the
// terminal's bytes as they came.
#include "tools/commhost/host.h"

#include <cstdarg>
#include <cstdint>

namespace {

std::string Text(std::string_view field) { return LogText(std::string(field).c_str()); }

FILE* OpenLog(const std::string& path, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) error = "cannot write " + path;
    return f;
}

}  // namespace

std::string LogText(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else if (c < 32 || c > 126) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else out += static_cast<char>(c);
    }
    return out;
}

bool Host::open(const HostOptions& options, std::string& error) {
    options_ = options;
    if (!options.requests.empty() && !requests_.load(options.requests, error)) return false;
    return (records_ = OpenLog(options.logFolder + "records.log", error)) &&
           (messages_ = OpenLog(options.logFolder + "messages.log", error)) &&
           (terminal_ = OpenLog(options.logFolder + "terminal.log", error));
}

Host::~Host() {
    for (FILE* f : {records_, messages_, terminal_})
        if (f) std::fclose(f);
}

void Host::log(const char* format, ...) {
    if (!messages_) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(messages_, format, args);
    va_end(args);
    std::fputc('\n', messages_);
}

void Host::terminal(const char* bytes, int count) {
    if (terminal_ && count > 0) std::fwrite(bytes, 1, static_cast<std::size_t>(count), terminal_);
}

bool Host::cancelDue() {
    if (cancelled_) return false;
    const auto elapsed = std::chrono::steady_clock::now() - started_;
    cancelled_ = (options_.cancelAfterRecords > 0 && recordsSeen_ >= options_.cancelAfterRecords) ||
                 (options_.cancelAfterMs > 0 && elapsed >= std::chrono::milliseconds(options_.cancelAfterMs));
    if (cancelled_) log("cancel after %ld records", recordsSeen_);
    return cancelled_;
}

void Host::record(int number, const void* data) {
    if (number == HM_HEADLINE) {
        const auto& h = *static_cast<const HeadlineRecord*>(data);
        std::fprintf(records_, "4124 code=%s date=%s time=%s headline=%s story=%s\n", Text(h.code()).c_str(),
                     Text(h.date()).c_str(), Text(h.time()).c_str(), Text(h.headline()).c_str(), Text(h.story()).c_str());
        return;
    }
    if (number == HM_ARTICLE_STORED) {
        const auto& a = *static_cast<const ArticleRecord*>(data);
        std::fprintf(records_, "4125 symbol=%s date=%s kind=%s id=%s file=%s\n", Text(a.symbol()).c_str(),
                     Text(a.date()).c_str(), Text(a.kindText()).c_str(), Text(a.articleId()).c_str(),
                     Text(a.fileName()).c_str());
        return;
    }
    const auto& r = *static_cast<const ServiceRecord*>(data);
    std::fprintf(records_, "4101 symbol=%s date=%s kind=%d", Text(r.symbol()).c_str(), Text(r.date()).c_str(), r.kind());
    switch (r.kind()) {
    case ServiceRecord::kPrices:
    case ServiceRecord::kOptionPrices:
        std::fprintf(records_, " open=%.9g high=%.9g low=%.9g close=%.9g counts=%d,%d,%d", r.price(0), r.price(1),
                     r.price(2), r.price(3), r.count(0), r.count(1), r.count(2));
        break;
    case ServiceRecord::kFactor:
        std::fprintf(records_, " factor=%.9g", r.f32(27));
        break;
    case ServiceRecord::kBreadth:
        std::fprintf(records_, " item=%d tag=%d value=%d", r.item(), r.tag(), r.i32(33));
        break;
    case ServiceRecord::kFundamental:
        std::fprintf(records_, " field=%d tag=%d value=%.9g", r.item(), r.tag(), r.f32(33));
        break;
    case ServiceRecord::kOptionSeries:
        std::fprintf(records_, " root=%s codes=%s text=%s value=%.9g", Text(r.root()).c_str(),
                     Text(std::string{r.letter(31), r.letter(32)}).c_str(), Text(r.codeText()).c_str(), r.f32(45));
        break;
    default:
        std::fprintf(records_, " bytes=");
        for (std::size_t i = 27; i < ServiceRecord::kSize; ++i) std::fprintf(records_, "%02x", r.bytes[i]);
        break;
    }
    std::fputc('\n', records_);
}

int Host::message(int number, void* data) {
    const auto value = reinterpret_cast<intptr_t>(data);
    switch (number) {
    case HM_DATA: {
        if (!data) return 0;
        record(number, data);
        ++recordsSeen_;
        return recordsSeen_ == options_.refuseRecord ? 0 : 1;
    }
    case HM_HEADLINE:
    case HM_ARTICLE_STORED:
        if (data) record(number, data);
        return 1;
    case HM_REWIND_REQUESTS:
        requests_.rewind();
        log("4099");
        return 1;
    case HM_FIELD_SELECTION: {
        if (!data) return 0;
        const bool wanted = requests_.fieldSelection(*static_cast<FieldSelection*>(data));
        log("4114 %d", wanted);
        return wanted;
    }
    case HM_SYMBOL_LOOKUP: {
        if (!data) return 0;
        auto& lookup = *static_cast<SymbolLookup*>(data);
        const std::string asked(lookup.symbol());
        const bool known = requests_.lookUp(lookup);
        log("4106 %s %d", LogText(asked.c_str()).c_str(), known);
        return known;
    }
    case HM_NEXT_DAILY_REQUEST:
    case HM_NEXT_HISTORY_REQUEST:
    case HM_NEXT_PRICE_REQUEST:
    case HM_NEXT_FUNDAMENTALS_REQUEST:
    case HM_NEXT_OPTION_CHAIN_REQUEST:
    case HM_NEXT_CURRENT_ARTICLE_REQUEST:
    case HM_NEXT_HISTORICAL_ARTICLE_REQUEST:
    case HM_NEXT_HEADLINE_REQUEST:
    case HM_HISTORICAL_HEADLINES_WANTED: {
        if (!data) return 0;
        auto& request = *static_cast<RequestRecord*>(data);
        const bool given = requests_.next(number, request);
        log("%d %s", number, given ? Text(request.symbol()).c_str() : "-");
        return given;
    }
    case HM_AMOUNT_TOTAL:
        log("4104 %.9g", data ? *static_cast<const float*>(data) : 0.0f);
        return 1;
    case HM_TIMER:
    case HM_LINE_MODE:
    case HM_TERMINAL_SHOWN:
    case HM_ECHO:
        log("%d %d", number, value != 0);
        return 1;
    case HM_DIALOG_TEXT:
        if (data) log("4127 %s", LogText(static_cast<const char*>(data)).c_str());
        else log("4127 (opening)");
        return options_.dialogAnswer;
    case HM_TEXT:
    case HM_PROBLEM_TEXT:  // a text, or a record whose symbol comes first
    case HM_MESSAGE:
    case HM_MARKED_TEXT:
    case HM_TERMINAL_TEXT:
        log("%d %s", number, LogText(static_cast<const char*>(data)).c_str());
        return 1;
    default:  // 4105, 4110 and messages the host does not know: their number
        log("%d", number);
        return 1;
    }
}
