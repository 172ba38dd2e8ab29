// The rule language's interface: compile rule text into one process-wide rule
// set, walk and question it, bind a ticker and run its rules and user-defined
// functions, and keep copies of compiled code to run later. Every function is
// called from the caller's one thread; nothing is locked.
#pragma once

#include "platform/winmsg/window.h"
#include "rules/api.h"

class Ticker;
class IndicatorLibrary;
struct RTTSymbol;

// Window messages of a compile: a diagnostic ("line %d: %s" and a line feed)
// and a fatal error (bare text); wParam is the source line, lParam the text.
inline constexpr unsigned kRTTDiagnostic = 0x464;
inline constexpr unsigned kRTTFatal = 0x465;

// The caller's cursor of an enumeration.
struct RTTFindState {
    int bucket;       // 0..503, 503 once exhausted
    RTTSymbol* next;  // next symbol of the bucket's chain; null: its head
};

// An indicator or fundamental field; owned by the library until the next compile.
struct RTTFieldRef {
    char* name;       // with its brackets
    int indicatorId;  // registry index; -1 for a fundamental field
    int valueIndex;   // 1-based value name position, or the fundamental field number
};

// One entry of the built-in function table.
struct RTTBuiltin {
    const char* name;        // with its "("
    const char* argLetters;  // one letter a parameter; bit 0x80 marks an optional one
    int resultLetter;
    void (*handler)();  // the run-time routine; null where there is none
    const char* help;   // null when none
};

// A captured copy of compiled code: the caller owns the record, the library
// the two copies (made by RTTCaptureCompile, freed by RTTReleaseForeign).
struct RTTForeignEntry {
    char* name;  // set by the caller
    int isRule;
    int offset;  // entry offset in the code, -1 when empty or unknown
};
struct RTTForeignCode {
    RTTForeignEntry entry[2];
    void* code;
    void* data;
};

// Format codes of RTTGetFormatCode.
enum : int {
    kRTTFormatNumberFunction = 145,
    kRTTFormatIntegerFunction = 146,
    kRTTFormatDateFunction = 147,
    kRTTFormatTextFunction = 128,
    kRTTFormatRule = 130,
    kRTTFormatNumberUdf = 161,
    kRTTFormatDateUdf = 163,
    kRTTFormatTextUdf = 164,
    kRTTFormatField = 177,
};

// Binding the ticker. A ticker opened by RTTSetTickerByName is the library's
// own: it stays open while bound (RTTGetActiveTicker may be bound again) and
// is closed by the next bind of another ticker or of none.
BREVIL_API void RTTSetTicker(Ticker* ticker);
extern "C" BREVIL_API void RTTSetTickerByName(char* symbol, int weekly);
BREVIL_API Ticker* RTTGetActiveTicker();

extern "C" {
// Compiling: 1 on success, 0 on failure; diagnostics go to the window (may be null).
BREVIL_API int RTTCompile(HWND window, char* text);
BREVIL_API int RTTCompileTxtFile(HWND window, char* path);
BREVIL_API int RTTCompileRTTFile(HWND window, char* path);
// Unscrambles (and scrambles) a NUL-terminated rule text in place with the
// key of the suite's settings; without a key the text is left alone.
BREVIL_API void RTTDecode(char* text);

// Enumerating the compiled rule set: First resets the state, then acts as Next.
BREVIL_API char* RTTFindFirstConstant(RTTFindState* state);
BREVIL_API char* RTTFindNextConstant(RTTFindState* state);
BREVIL_API char* RTTFindFirstRule(RTTFindState* state);
BREVIL_API char* RTTFindNextRule(RTTFindState* state);
BREVIL_API char* RTTFindFirstUsrDef(RTTFindState* state);
BREVIL_API char* RTTFindNextUsrDef(RTTFindState* state);
BREVIL_API RTTBuiltin* RTTFindFirstFunction(RTTFindState* state);
BREVIL_API RTTBuiltin* RTTFindNextFunction(RTTFindState* state);
BREVIL_API RTTFieldRef* RTTFindFirstField(RTTFindState* state);
BREVIL_API RTTFieldRef* RTTFindNextField(RTTFindState* state);
BREVIL_API RTTFieldRef* RTTFindFirstFundField(RTTFindState* state);
BREVIL_API RTTFieldRef* RTTFindNextFundField(RTTFindState* state);

// Questions about a name (without regard to case).
BREVIL_API int RTTSymbolLineNo(char* name);
BREVIL_API int RTTGetFormatCode(char* name);

// Running at a business day.
BREVIL_API int RTTRunRule(char* name, short* date);
BREVIL_API float RTTRunUsrDef(char* name, int date);
BREVIL_API double RTTGetFieldValue(RTTFieldRef* field, int date);
BREVIL_API double RTTGetFieldValueByName(char* name, int date);

// Foreign code.
BREVIL_API int RTTCaptureCompile(RTTForeignCode* foreign);
BREVIL_API float RTTRunForeignUDF(RTTForeignCode* foreign, int which, IndicatorLibrary* library, int date);
BREVIL_API int RTTRunForeignRule(RTTForeignCode* foreign, int which, IndicatorLibrary* library, short* date);
BREVIL_API void RTTReleaseForeign(RTTForeignCode* foreign);
}
