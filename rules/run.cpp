// Binding the ticker, running rules and functions, reading fields, and the
// captured copies of compiled code that custom indicators run later.
#include "market/ticker.h"
#include "rules/internal/fieldread.h"
#include "rules/internal/resultcache.h"
#include "rules/internal/state.h"
#include "rules/internal/texts.h"
#include "rules/internal/tickercache.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>

using namespace ll::rules;

namespace {

constexpr std::size_t kFieldNameBuffer = 64;

// The symbol's value is the offset at which its code starts, so a negative one is refused here and
// callers can run the result directly.
const RTTSymbol* Named(const char* name, int subkind) {
    const RTTSymbol* s = name ? Rules().symbols.Lookup(name) : nullptr;
    return s && s->kind == kNamed && s->subkind == subkind && s->value >= 0 ? s : nullptr;
}

Machine RunOwn(int offset) {
    RuleSet& rs = Rules();
    Machine m;
    // Without data slots nothing is run, and the caller gets the machine as constructed.
    if (!rs.data.slots()) return m;
    RunRoutine(rs.program, rs.data.slots(), rs.data.capacity(), offset, m);
    return m;
}

// The decoded program of a captured copy and its data slots, by its code copy.
struct Capture {
    Program program;
    int slots;
};
// The key is the address of the malloc'd code copy, so the code pointer in an RTTForeignCode is
// enough to find its decoded program again.
std::map<const void*, std::unique_ptr<Capture>>& Captures() {
    static std::map<const void*, std::unique_ptr<Capture>> captures;
    return captures;
}

const Capture* Runnable(const RTTForeignCode* foreign, int which) {
    // An offset of -1 is what RTTCaptureCompile leaves for an entry whose name it did not find.
    if (!foreign || which < 0 || which > 1 || foreign->entry[which].offset < 0 || !foreign->data) return nullptr;
    auto found = Captures().find(foreign->code);
    return found == Captures().end() ? nullptr : found->second.get();
}

// Runs a captured entry with the library as the current one.
void RunForeign(const Capture& capture, RTTForeignCode* foreign, int which, IndicatorLibrary* library, Machine& m) {
    RunTime& rt = Run();
    // The current library is shared with the rule set's own runs, so the earlier one is put back
    // afterwards.
    IndicatorLibrary* previous = rt.current;
    rt.current = library;
    // The run works directly on the captured data, so whatever it stores there is still present at
    // the next run of the same capture.
    RunRoutine(capture.program, static_cast<uint32_t*>(foreign->data), capture.slots, foreign->entry[which].offset, m);
    rt.current = previous;
}

}  // namespace

void RTTSetTicker(Ticker* ticker) {
    RunTime& rt = Run();
    // The ticker opened by name stays open while it is the one bound.
    if (ticker != rt.opened) {
        delete rt.opened;
        rt.opened = nullptr;
    }
    // These are emptied even when the same ticker is bound again; the ticker cache goes only when
    // the ticker is unbound.
    EmptyResultCaches();
    ForgetOwnedTexts();
    if (!ticker) EmptyTickerCache();
    if (!rt.source) return;
    if (!ticker) {
        rt.source->DropFundamentals();
        // The pointer is cleared before its library is deleted so that it cannot dangle. A
        // different current library is left in place.
        if (rt.current == rt.shared) rt.current = nullptr;
        if (rt.shared) rt.source->DeleteLibrary(rt.shared);
        rt.shared = nullptr;
        return;
    }
    // The shared library is made at the first bind and reused for later tickers until a null
    // ticker deletes it.
    if (!rt.shared) rt.shared = rt.source->NewLibrary();
    if (!rt.shared) return;
    rt.source->SetTicker(rt.shared, ticker);
    rt.current = rt.shared;
}

extern "C" void RTTSetTickerByName(char* symbol, int weekly) {
    Ticker* ticker = symbol ? GetTicker(symbol, 1, static_cast<ClassType>(0)) : nullptr;
    if (!ticker) {
        // A symbol that cannot be opened unbinds the previous ticker too, so later runs do not go
        // on with the old one.
        RTTSetTicker(nullptr);
        return;
    }
    ticker->SetWeeklyOnly(weekly);
    RTTSetTicker(ticker);
    // Recorded only after binding: RTTSetTicker compares against the previously opened ticker to
    // decide whether to delete it, and would keep the old one if this were set first.
    Run().opened = ticker;
}

Ticker* RTTGetActiveTicker() {
    RunTime& rt = Run();
    return rt.shared && rt.source ? rt.source->GetTicker(rt.shared) : nullptr;
}

extern "C" {

int RTTRunRule(char* name, short* date) {
    if (!date) return 0;
    RunTime& rt = Run();
    // The date goes in and out: both dates start from it, and the rule date as it stands after the
    // run is handed back. A null name still sets both dates.
    rt.reportDate = rt.ruleDate = *date;
    if (!name) return 0;
    int result = 0;
    if (const RTTSymbol* s = Named(name, kRule)) result = static_cast<int>(RunOwn(s->value).eax);
    *date = rt.ruleDate;
    return result;
}

float RTTRunUsrDef(char* name, int date) {
    RunTime& rt = Run();
    rt.ruleDate = static_cast<short>(date);
    // The report date is filled in only when none is set: with a report date of 100, a call for 90
    // sets the rule date to 90 and leaves the report date at 100.
    if (rt.reportDate == kNoDate) rt.reportDate = static_cast<short>(date);
    const RTTSymbol* s = Named(name, kFunction);
    return s ? static_cast<float>(RunOwn(s->value).fpu) : 0.0f;
}

double RTTGetFieldValue(RTTFieldRef* field, int date) {
    if (!field) return 0;
    Run().ruleDate = static_cast<short>(date);
    // ReadField needs a machine to work with, so it gets one with two zeroed slots of its own, and
    // no compiled code runs.
    uint32_t scratch[2] = {};
    Machine m;
    m.data = scratch;
    m.dataSlots = 2;
    return ReadField(m, field->indicatorId, field->valueIndex);
}

double RTTGetFieldValueByName(char* name, int date) {
    if (!name) return 0;
    const std::string bracketed = name[0] == '[' ? std::string(name) : "[" + std::string(name) + "]";
    // The limit counts the brackets: a bare name of 61 characters becomes 63 and is looked up,
    // while one of 62 becomes 64 and yields 0.
    if (bracketed.size() >= kFieldNameBuffer) return 0;
    const RTTSymbol* s = Rules().symbols.Lookup(bracketed.c_str());
    return s && s->kind == kField ? RTTGetFieldValue(s->field, date) : 0;
}

int RTTCaptureCompile(RTTForeignCode* foreign) {
    EmptyResultCaches();
    RuleSet& rs = Rules();
    if (!foreign || rs.code.length() == 0) return 0;
    for (RTTForeignEntry& e : foreign->entry) {
        // The entry stays at -1 unless its name is found. Rules and functions are both accepted,
        // and isRule tells them apart.
        e.offset = -1;
        const RTTSymbol* s = e.name && *e.name ? rs.symbols.Lookup(e.name) : nullptr;
        if (s && s->kind == kNamed) {
            e.isRule = s->subkind == kRule;
            e.offset = s->value;
        }
    }
    const std::size_t codeBytes = static_cast<std::size_t>(rs.code.length());
    // Only the slots in use are copied, four bytes each, so 10 slots take 40 bytes.
    const std::size_t dataBytes = static_cast<std::size_t>(rs.data.used()) * 4;
    void* code = std::malloc(codeBytes);
    void* data = std::malloc(dataBytes);
    std::unique_ptr<Capture> capture(new (std::nothrow) Capture);
    // The three allocations are tested together; free accepts null, so one exit serves whichever
    // failed.
    if (!code || !data || !capture) {
        std::free(code);
        std::free(data);
        foreign->code = foreign->data = nullptr;
        return 0;
    }
    std::memcpy(code, rs.code.bytes(), codeBytes);
    std::memcpy(data, rs.data.slots(), dataBytes);
    try {
        capture->program.Decode(static_cast<const uint8_t*>(code), static_cast<int>(codeBytes));
        capture->slots = rs.data.used();
        // Registering can run out of memory as well, so it stays inside the try, and the buffers
        // are handed to the caller's struct only after it succeeds. RTTReleaseForeign frees them.
        Captures()[code] = std::move(capture);
    } catch (const std::bad_alloc&) {
        std::free(code);
        std::free(data);
        foreign->code = foreign->data = nullptr;
        return 0;
    }
    foreign->code = code;
    foreign->data = data;
    return 1;
}

float RTTRunForeignUDF(RTTForeignCode* foreign, int which, IndicatorLibrary* library, int date) {
    const Capture* capture = Runnable(foreign, which);
    // Checked before the dates are touched, so an entry that cannot run leaves them alone.
    // RTTRunForeignRule sets them first.
    if (!capture) return 0;
    RunTime& rt = Run();
    if (rt.reportDate == kNoDate) rt.reportDate = static_cast<short>(date);
    rt.ruleDate = static_cast<short>(date);
    Machine m;
    RunForeign(*capture, foreign, which, library, m);
    return static_cast<float>(m.fpu);
}

int RTTRunForeignRule(RTTForeignCode* foreign, int which, IndicatorLibrary* library, short* date) {
    if (!date) return 0;
    RunTime& rt = Run();
    rt.reportDate = rt.ruleDate = *date;
    int result = 0;
    if (const Capture* capture = Runnable(foreign, which)) {
        Machine m;
        RunForeign(*capture, foreign, which, library, m);
        result = static_cast<int>(m.eax);
    }
    *date = rt.ruleDate;
    return result;
}

void RTTReleaseForeign(RTTForeignCode* foreign) {
    EmptyResultCaches();
    if (!foreign) return;
    // The entry goes before the memory does, because malloc may hand out the same address for a
    // later capture.
    Captures().erase(foreign->code);
    std::free(foreign->code);
    std::free(foreign->data);
}

}  // extern "C"
