// The Data Paths page: showing the [PATHS] lists, browsing, the checks made
// when the page is left, the copy of the report files and the writing of
// the new lists.
#include "dbmanager/dmpref1.h"

#include "dbmanager/msgbox.h"
#include "dbmanager/prompts.h"
#include "dbmanager/waitcursor.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tokens.h"
#include "platform/base/asciicase.h"
#include "platform/suiteio/files.h"
#include "tasks/masterfiles.h"
#include "tasks/utilities.h"
#include "ui/dialogkit.h"

#include <sys/stat.h>

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Limit for a whole field with all its directories and semicolons, whereas kItemLength limits a
// single directory.
constexpr int kListLength = 237;
constexpr int kItemLength = 79;

// One row per directory list: the texts of the page and the pair of functions that read and write
// the stored list. The id of the edit is not kept because it is the radio's id plus one.
struct KindRow {
    const char* name;
    const char* radioText;
    int radio;
    char* (*get)();
    int (*set)(const char*);
    bool single;  // one directory only
};

// Indexed by Kind, so the rows must stay in the order of that enum. The messages about the Profit
// kind use the name in its row, "Tallyhorn".
const KindRow kKinds[CDMPref1::KindCount] = {
    {"Ticker", "Ticker Data Path:", CDMPref1::IDC_TICKER_RADIO, GetEquityPaths, SetEquityPaths, false},
    {"Market", "Market Data Path:", CDMPref1::IDC_MARKET_RADIO, GetMarketPaths, SetMarketPaths, false},
    {"Group", "Group/Sector Data Path:", CDMPref1::IDC_GROUP_RADIO, GetGroupPaths, SetGroupPaths, false},
    {"Report", "Report Files Data Path:", CDMPref1::IDC_REPORT_RADIO, GetReportPaths, SetReportPaths, true},
    {"Tallyhorn", "Tallyhorn Data Path:", CDMPref1::IDC_PROFIT_RADIO, GetProfitPaths, SetProfitPaths, true},
    {"Note", "Note File Data Path:", CDMPref1::IDC_NOTE_RADIO, GetNotePaths, SetNotePaths, false},
};

// A stored list as the page shows it: each directory without its last
// character (the separator), "./" alone as an empty field.
std::string ShownList(const char* stored) {
    if (std::strcmp(stored, "./") == 0) return {};
    std::string shown;
    const char* item = stored;
    for (const char* p = stored;; ++p) {
        if (*p != ';' && *p != '\0') continue;
        // Copies the item up to but not including its separator: "/a/;/b/" is shown as "/a;/b". An
        // empty item adds nothing, and the check keeps the length from going below zero.
        if (p > item) shown.append(item, p - item - 1);
        // The terminating zero closes the last item like a ';' does, so the loop may end only
        // after that item has been copied.
        if (!*p) break;
        shown += ';';
        item = p + 1;
    }
    return shown;
}

// The directories of a field as the token reader gives them, after the
// items longer than 79 characters were dropped; empty ones left out.
std::vector<std::string> FieldDirectories(QByteArray text) {
    // The token functions take a writable, zero-terminated buffer, hence the copy with an added
    // zero.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    _tovtokcheck(buffer.data(), kItemLength);
    std::vector<std::string> items;
    // Only the first call passes the buffer; null goes on from where the last call stopped. All
    // items are collected here so that no other scan can come between two calls.
    for (char* item = _tovtok(buffer.data()); item; item = _tovtok(nullptr))
        if (*item) items.emplace_back(item);
    return items;
}

// A caption goes straight to the dialog host; without one the box is the program's usual message
// box.
void StopBox(const char* text, const char* caption = nullptr) {
    DorvanBeep(MB_ICONSTOP);
    if (caption)
        GetDialogHost().messageBox(nullptr, text, caption, MB_ICONSTOP);
    else
        DorvanMessageBox(text, MB_ICONSTOP);
}

}  // namespace

// Each kind takes two grid rows, the radio in row kind * 2 and the edit below it: Report, kind 3,
// uses rows 6 and 7, and Browse follows in row 12. The fields start with the stored lists, which
// BuildLists later compares with the edited ones.
CDMPref1::CDMPref1(QWidget* parent) : CPropertyPage("Data Paths", parent) {
    setObjectName("CDMPref1");
    radios_ = new QButtonGroup(this);
    auto* layout = new QGridLayout(this);
    for (int kind = 0; kind < KindCount; ++kind) {
        const KindRow& row = kKinds[kind];
        QRadioButton* radio = GroupRadio(row.radioText, row.radio, radios_, kind, this);
        edits_[kind] = new QLineEdit(QString::fromLatin1(ShownList(row.get())), this);
        edits_[kind]->setObjectName(ll::ControlName(row.radio + 1));
        edits_[kind]->setMaxLength(kListLength);
        // Entering an edit checks its kind's radio button.
        edits_[kind]->installEventFilter(this);
        layout->addWidget(radio, kind * 2, 0);
        layout->addWidget(edits_[kind], kind * 2 + 1, 0, 1, 2);
    }
    radios_->button(Ticker)->setChecked(true);
    auto* browse = new QPushButton("&Browse Paths...", this);
    browse->setObjectName(ll::ControlName(IDC_BROWSE));
    QObject::connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    layout->addWidget(browse, KindCount * 2, 1);
}

// Only watches: the event is still handed to the base class, so the edit receives its focus as
// usual.
bool CDMPref1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (int kind = 0; kind < KindCount; ++kind)
            if (watched == edits_[kind]) radios_->button(kind)->setChecked(true);
    return CPropertyPage::eventFilter(watched, event);
}

QByteArray CDMPref1::FieldText(Kind kind) const { return edits_[kind]->text().toLatin1(); }

// Works on the kind whose radio is checked. As entering an edit checks its radio, that is the
// field the user was last in unless another radio was clicked since.
void CDMPref1::OnBrowse() {
    const int kind = radios_->checkedId();
    // checkedId gives -1 when no radio is checked, which must not be used as an index into the
    // table.
    if (kind < 0) return;
    char title[64], label[64];
    std::snprintf(title, sizeof title, "Browse %s Path", kKinds[kind].name);
    std::snprintf(label, sizeof label, "Current %s Path:", kKinds[kind].name);
    CBrowsePathDlg browser(FieldText(static_cast<Kind>(kind)).constData(), this);
    browser.SetCaption(title);
    browser.SetLabel(label);
    // The chosen directory replaces the whole text of the field, including any other directories
    // in it. Any result but OK leaves the field alone.
    if (browser.DoModal() == 1) edits_[kind]->setText(QString::fromLatin1(browser.ChosenDirectory()));
}

// Goes through the field from left to right and stops at the first refusal. Directories created
// before that point stay on disk. An empty field has nothing to check and passes.
bool CDMPref1::CheckDirectories(Kind kind) {
    const KindRow& row = kKinds[kind];
    const std::vector<std::string> directories = FieldDirectories(FieldText(kind));
    char text[400];
    for (size_t at = 0; at < directories.size(); ++at) {
        const std::string& directory = directories[at];
        // The first directory has already been checked, and perhaps created, when a second one is
        // refused here.
        if (row.single && at > 0) {
            std::snprintf(text, sizeof text, "Error - You may not have more than one %s Data Path!", row.name);
            StopBox(text);
            return false;
        }
        int exists;
        {
            QuietErrors quiet;
            exists = TOV_Access(directory.c_str()) > 0;
        }
        if (!exists) {
            std::snprintf(text, sizeof text, "%s Data Path Not Found! \nCreate path %s?", row.name, directory.c_str());
            DorvanBeep(MB_ICONQUESTION);
            if (DorvanMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
            // mkdir makes only the last level, so "/a/b" fails while "/a" is missing. The
            // process's umask still reduces the mode.
            if (::mkdir(TOV_ResolvePath(directory.c_str()).c_str(), 0777) != 0) {
                std::snprintf(text, sizeof text, "Unable To Make %s Path\n%s!", row.name, directory.c_str());
                StopBox(text);
                return false;
            }
        }
        // Only the first ticker directory has to hold the master list. A directory created just
        // above has no such files yet, so the user gets this question right after agreeing to
        // create it.
        if (kind == Ticker && at == 0 && !MasterFilesExist((directory + "/").c_str())) {
            char step1[100], step2[200];
            std::snprintf(step1, sizeof step1, "No Master Ticker List was found in your %s data", row.name);
            std::snprintf(step2, sizeof step2, "%s path.\nYou MUST rebuild your Master Ticker List.", step1);
            std::snprintf(text, sizeof text, "%s\nDo you wish to continue?", step2);
            DorvanBeep(MB_ICONQUESTION);
            if (DorvanMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
            // Records the Yes for whoever owns the page; the rebuild itself is not started here.
            m_bRebuildAgreed = 1;
        }
    }
    return true;
}

// Copies every file of "rptcopy" under the project path into the new directory. A file that fails
// is reported and the rest are still tried, but the result is then false and Validate keeps the
// page open.
bool CDMPref1::CopyReportFiles(const std::string& directory) {
    CWaitCursor wait;
    const std::string source = std::string(GetProjectPath()) + "rptcopy/";
    int found;
    {
        QuietErrors quiet;
        found = TOV_Access(source.c_str()) > 0;
    }
    if (!found) {
        char text[200];
        std::snprintf(text, sizeof text, "%sUnable to change Report Paths.",
                      "The directory RPTCOPY is not in the KESTRA program directory.  ");
        StopBox(text, "Directory not found");
        return false;
    }
    bool copied = true, any = false;
    char state[TOV_FIND_STATE_SIZE];
    const std::string pattern = source + "*.*";
    for (const char* entry = TOV_FindFirst(pattern.c_str(), state); entry; entry = TOV_FindNext(state)) {
        const std::string file = entry;
        if (file == "." || file == "..") continue;
        // Splits at the last dot, so "a.b.txt" becomes "a.b" and "txt". Without a dot, rfind gives
        // npos, and substr(0, npos) takes the whole name.
        const size_t dot = file.rfind('.');
        const std::string name = file.substr(0, dot);
        const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot + 1);
        // A name that starts with its only dot has no stem, so it is passed over and does not
        // count as a file found.
        if (name.empty()) continue;
        // Set before the copy, so that a file that could not be copied does not also bring up the
        // "No Report Files" message.
        any = true;
        if (!CopyFiles(source.c_str(), directory.c_str(), name.c_str(), extension.c_str(), nullptr, nullptr)) {
            char text[300];
            std::snprintf(text, sizeof text, "The file %s.%s could not be copied to the new directory.", name.c_str(),
                          extension.c_str());
            StopBox(text, "Unable to Copy File");
            copied = false;
        }
    }
    if (!any) {
        StopBox("No Report Files Found in directory RPTCOPY", "No Files Found");
        return false;
    }
    return copied;
}

// Reverses ShownList: "/a;/b" becomes "/a/;/b/" and an empty field "./". Only the ticker, market
// and group lists count as changed paths; a new report, profit or note directory does not set the
// flag.
void CDMPref1::BuildLists() {
    for (int kind = 0; kind < KindCount; ++kind) {
        std::string list;
        for (const std::string& directory : FieldDirectories(FieldText(static_cast<Kind>(kind)))) {
            if (!list.empty()) list += ';';
            list += directory + "/";
        }
        lists_[kind] = list.empty() ? "./" : list;
    }
    // Two spellings of a directory are two folders here: compared exactly.
    m_bPathsChanged =
        lists_[Ticker] != GetEquityPaths() || lists_[Market] != GetMarketPaths() || lists_[Group] != GetGroupPaths();
}

// Checks the kinds in page order and stops at the first one refused, then selects its radio and
// edit. The two report checks run only when all directories passed, because the copy needs a
// target that exists.
bool CDMPref1::Validate() {
    bool valid = true;
    for (int kind = 0; valid && kind < KindCount; ++kind) {
        if (!CheckDirectories(static_cast<Kind>(kind))) {
            radios_->button(kind)->setChecked(true);
            edits_[kind]->setFocus();
            valid = false;
        }
    }
    // Has to come before the report copy, which reads the new directory from lists_.
    BuildLists();
    if (valid) {
        const QByteArray report = FieldText(Report);
        const std::string own = std::string(GetProjectPath()) + "rptcopy";
        // The program's own report directory is the source of the copy, so it cannot be the target
        // as well. The field has no trailing separator, therefore the name compared has none
        // either; letter case is ignored.
        if (!report.isEmpty() && ll::AsciiLowerText(report.constData()) == ll::AsciiLowerText(own.c_str())) {
            char text[400];
            std::snprintf(text, sizeof text, "%s may not be used as your Report Data Path!", own.c_str());
            edits_[Report]->setFocus();
            radios_->button(Report)->setChecked(true);
            StopBox(text);
            valid = false;
        }
    }
    if (valid) {
        // The new first report directory against the current one; an empty
        // field stands for "./", as it is stored.
        const std::string directory = FirstLocalPath(lists_[Report].c_str());
        // The stored paths are still the old ones here, as SavePaths has not run yet. An unchanged
        // report directory skips the copy; a failed copy refuses the page.
        if (directory != FirstLocalPath(GetReportPaths()) && !CopyReportFiles(directory)) {
            radios_->button(Report)->setChecked(true);
            edits_[Report]->setFocus();
            valid = false;
        }
    }
    m_bPathsValid = valid ? 1 : 0;
    return valid;
}

// Does not look at m_bPathsValid, although lists_ is also filled after a refused Validate, so the
// caller must check that flag first.
int CDMPref1::SavePaths() {
    int saved = 1;
    for (int kind = 0; kind < KindCount; ++kind) {
        // An empty list means the page was never left; an emptied field would be "./". The stored
        // path is then kept.
        if (lists_[kind].empty()) continue;
        if (!kKinds[kind].set(lists_[kind].c_str())) {
            char text[200];
            std::snprintf(text, sizeof text, "Unable to save the %s Data Path!", kKinds[kind].name);
            StopBox(text);
            saved = 0;
        }
    }
    return saved;
}
