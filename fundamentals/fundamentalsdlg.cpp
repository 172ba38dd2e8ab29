// The fundamentals dialog as a library dialog: its template (controls by id,
// the texts and list in the fixed-pitch font) and its procedure, which fills
// the texts from a DisplayedFields and prints them. Help has no file to open
// and stays disabled.
#include "fundamentals/fundamentalsdlg.h"

#include "fundamentals/internal/fundprint.h"
#include "fundamentals/internal/texts.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/paths.h"
#include "platform/winmsg/dialoghost.h"

#include <cfloat>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace ll::fund;

namespace {

// Shows one ticker's values in a dialog and prints the same text on request. The symbol overload
// of ViewFundamentalsDlg loads a DisplayedFields and hands it to the pointer overload, which runs
// a FundamentalsForm over the template. OnInitDialog formats everything once into the form's
// strings, and Print later writes those strings, so screen and paper agree.
DialogTemplate FundamentalsTemplate() {
    using K = DialogControlKind;
    return {"Fundamentals",
            336,
            181,
            {{IDC_FUND_TICKER, K::Text, 7, 7, 322, 10, "", kDlgFixedFont, 0},
             {IDC_FUND_DATE_LINE, K::Text, 7, 20, 322, 10, "", kDlgFixedFont, 0},
             {IDC_FUND_HEADINGS, K::Text, 7, 36, 322, 10, "", kDlgFixedFont, 0},
             {IDC_FUND_LIST, K::ListBox, 7, 47, 322, 106, "", kDlgFixedFont, 0},
             {IDOK, K::Button, 80, 160, 50, 14, "&OK", kDlgDefault, 0},
             {IDC_FUND_PRINT, K::Button, 143, 160, 50, 14, "&Print", 0, 0},
             {IDC_FUND_HELP, K::Button, 206, 160, 50, 14, "&Help", kDlgDisabled, 0}}};
}

// The result is cut at 255 characters. Arguments pass through to snprintf, so strings must be
// given as char pointers, not as std::string.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// One field's line: name, value, and its order and rank when it is ranked
// and has both.
std::string FieldLine(const tagFieldStruct& f) {
    const bool available = f.value != FLT_MAX;
    const std::string value = available ? Format("%10.2f", f.value) : Format("%10s", "N/A");
    // The order and rank columns are filled with blanks when the field is unranked, which keeps
    // the line in its columns. A value of 20 with order 'D' and rank 950 ends in "20.00 (D)  950".
    const bool ranked = f.criteria.rank && f.rank != -1 && available;
    const std::string order = ranked ? Format("(%c)", f.criteria.order) : "   ";
    const std::string rank = ranked ? Format("%d", f.rank) : " ";
    return Format("%-30s %12s %3s %4s", f.name, value.c_str(), order.c_str(), rank.c_str());
}

class FundamentalsForm : public DialogProcedure {
public:
    // Holds a reference only, so the DisplayedFields must outlive the form.
    explicit FundamentalsForm(DisplayedFields& fields) : fields_(fields) {}

    bool OnInitDialog(DialogControls& dialog) override {
        caption_ = *fields_.GetStratName() ? Format("%s (%s)", fields_.GetStratDesc(), fields_.GetStratName())
                                           : "No Strategy Selected";
        ticker_ = Format("%s (%s)", fields_.GetTickerDesc(), fields_.GetTickerName());
        // For anything but a stock, dateLine_ and headings_ stay empty and the list gets a single
        // explanatory line.
        if (fields_.IsAStock()) {
            const short day = fields_.GetDate();
            // A missing date becomes eight blanks, so the rating keeps its place on the line.
            const std::string date = Format("%8s", day != kNoDate ? bdate2str(day) : " ");
            const std::string rating =
                fields_.GetRank() != -1 ? Format("%4d", fields_.GetRank()) : Format("%4s", "N/A");
            dateLine_ = Format("Date: %s %30s %s", date.c_str(), "Overall Fundamental Rating:", rating.c_str());
            // The widths 30, 12, 3 and 4 must match those in FieldLine, or the headings no longer
            // stand over their columns.
            headings_ = Format("%-30s %12s %3s %4s", "  Field", "Value", "O ", "Rank");
            for (tagFieldStruct* f = fields_.GetFirstField(); f; f = fields_.GetNextField(f))
                lines_.push_back(FieldLine(*f));
        } else {
            char text[128];
            const char* stocksOnly = ll::progress::LoadText(Gorlan::state, kTextStocksOnly, text);
            // The message is limited to 59 characters.
            lines_.push_back(std::string(stocksOnly).substr(0, 59));
        }
        dialog.setCaption(caption_);
        dialog.setText(IDC_FUND_TICKER, ticker_);
        dialog.setText(IDC_FUND_DATE_LINE, dateLine_);
        dialog.setText(IDC_FUND_HEADINGS, headings_);
        dialog.setLines(IDC_FUND_LIST, lines_);
        return true;
    }

    int OnCommand(DialogControls&, int id) override {
        // The id handed back is what ViewFundamentalsDlg compares with IDOK. The template has no
        // Cancel button, but IDCANCEL is still accepted.
        if (id == IDOK || id == IDCANCEL) return id;
        if (id == IDC_FUND_PRINT) Print();
        return 0;
    }

private:
    void Print() {
        // The two parts are joined without adding a separator.
        const std::string path = std::string(GetProjectPath()) + kPrintFile;
        // The viewer starts only after the text has been written successfully.
        if (WriteFundamentalsText(path, {caption_, ticker_, dateLine_, headings_}, lines_)) StartPrintViewer(path);
    }

    DisplayedFields& fields_;
    std::string caption_, ticker_, dateLine_, headings_;
    std::vector<std::string> lines_;
};

}  // namespace

int ViewFundamentalsDlg(HWND owner, DisplayedFields* fields) {
    if (!fields) return 0;
    FundamentalsForm form(*fields);
    // Gives 1 for OK and 0 for any other ending. The caller still owns the fields afterwards.
    return GetDialogHost().runDialog(owner, FundamentalsTemplate(), form) == IDOK;
}

int ViewFundamentalsDlg(HWND owner, const char* symbol) {
    std::unique_ptr<DisplayedFields> fields(new (std::nothrow) DisplayedFields);
    if (!fields) return 0;
    // The result is ignored on purpose of display: a ticker without values still opens the dialog,
    // with "N/A" values or the stocks-only line.
    fields->SetTicker(symbol, 0);
    return ViewFundamentalsDlg(owner, fields.get());
}
