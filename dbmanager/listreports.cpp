/*
 * Writes reports on the master ticker list and on a user list to text files and hands them to the
 * viewer for printing. Lines gather in memory in ReportFile and reach the disk only when it is
 * closed, so it must be closed before PrintReport starts the viewer. WriteMasterReport filters the
 * records one by one, while WriteListReport leaves the walk to ListWriter, which follows the
 * list's branches and looks members up in the master list. A list, master list or report file that
 * does not open ends the work without a message box from here.
 */
#include "dbmanager/listreports.h"

#include "dbmanager/msgbox.h"
#include "dbmanager/printmasterdlg.h"
#include "dbmanager/reportline.h"
#include "dbmanager/waitcursor.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/userlist.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/launch.h"
#include "tasks/dlgutil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kNewLine[] = "\r\n";

// The viewer prints the file under the title: the text after its name is
// one argument, and no shell reads it.
void PrintReport(const char* file, const std::string& title) {
    // Without a program folder nothing is started and the report file simply stays. The master
    // report's single argument reads "/p master.txt MasterList".
    const std::string folder = ProgramFolder();
    if (!folder.empty()) StartDetached(folder + "/tambur32", {std::string("/p ") + file + " " + title});
}

// The report's bytes are gathered and written when the file is closed.
class ReportFile {
public:
    // The name is kept as a pointer, so its text must outlive this object. Deleting the old file
    // first keeps an earlier report from being taken for this one.
    explicit ReportFile(const char* name) : name_(name) {
        QuietErrors quiet;
        TOV_Delete(name);
        handle_ = TOV_Open(name, 4);
    }
    ~ReportFile() { Close(); }
    bool Opened() const { return handle_ > 0; }
    void Line(std::string_view text) {
        bytes_ += text;
        bytes_ += kNewLine;
    }
    void Raw(const char* text) { bytes_ += text; }
    // Clearing the handle makes a second call harmless, so the destructor may follow an explicit
    // Close.
    void Close() {
        if (handle_ <= 0) return;
        TOV_Write(handle_, bytes_.data(), static_cast<int>(bytes_.size()));
        TOV_Close(handle_);
        handle_ = 0;
    }
    void Delete() {
        // The gathered text is dropped first so that closing has nothing to write, and the file is
        // closed before it is deleted.
        bytes_.clear();
        Close();
        TOV_Delete(name_);
    }

private:
    const char* name_;
    int handle_ = 0;
    std::string bytes_;
};

std::unique_ptr<UserList> OpenList(const char* stem) {
    QuietErrors quiet;
    auto list = std::make_unique<UserList>(stem, 1, GetProjectPath());
    if (list->status) return nullptr;
    return list;
}

std::unique_ptr<MasterList> OpenMaster() {
    QuietErrors quiet;
    auto master = std::make_unique<MasterList>();
    if (master->status) return nullptr;
    return master;
}

SymDesc NamedRecord(const char* ticker, const char* description) {
    SymDesc record{};
    std::snprintf(record.ticker, sizeof record.ticker, "%s", ticker);
    std::snprintf(record.description, sizeof record.description, "%s", description);
    return record;
}

constexpr char kNotInMaster[] = "(Not in Master Ticker List)";

// One list report's walk, level by level.
class ListWriter {
public:
    ListWriter(MasterList& master, UserList& list, ReportFile& file, ModelessDlgUtil& progress, int full,
               const char* stem)
        : master_(master), list_(list), file_(file), progress_(progress), full_(full), stem_(stem) {}

    // A symbol without children returns before anything is written. Otherwise its heading and all
    // direct members come first, and only then the members' own levels: if T holds A and B, and A
    // holds C, the order is T, A, B, then A, C.
    void WriteListLevel(const char* parent, int top) {
        if (progress_.Canceled()) return;
        const std::vector<NODEKEEPER> children = list_.Children(parent);
        if (children.empty()) return;
        // The branch is the path from the top to this level. Past this point the function leaves
        // its loops with break and never returns early, so the matching pop is not missed.
        branch_.emplace_back(parent);
        WriteGroupLine(parent, top);
        progress_.SetLine2(parent);
        for (const NODEKEEPER& child : children) {
            if (progress_.Canceled()) break;
            WriteMember(child.symbol);
            progress_.SetLine3(child.symbol);
        }
        if (full_ && !progress_.Canceled()) file_.Raw(kNewLine);
        for (const NODEKEEPER& child : children) {
            if (progress_.Canceled()) break;
            // Only symbols on the current path are passed over. A group that stands in two
            // separate branches is therefore written in both.
            if (std::find(branch_.begin(), branch_.end(), child.symbol) != branch_.end()) continue;
            WriteListLevel(child.symbol, 0);
            // The deeper level put its own name on this line, so the parent's name is shown again.
            progress_.SetLine2(parent);
        }
        branch_.pop_back();
    }

private:
    // The record is both the key and the result: its ticker is filled in for the search, and a hit
    // leaves the master record in it.
    bool Find(const char* symbol, SymDesc& record) {
        record = NamedRecord(symbol, "");
        return master_.FindTicker(&record) != 0;
    }

    void WriteGroupLine(const char* parent, int top) {
        SymDesc record;
        // The top level is headed by the list's file stem and is not looked up. In the exception
        // report a lower group is headed by its bare name whether or not any member turns out to
        // be missing.
        if (top)
            file_.Line(FormatTickerLine(NamedRecord(stem_, "User List"), 0, ReportForm::Group, 1));
        else if (!full_)
            file_.Line(parent);
        else if (Find(parent, record))
            file_.Line(FormatTickerLine(record, 1, ReportForm::Group, 0));
        else
            file_.Line(FormatTickerLine(NamedRecord(parent, kNotInMaster), 0, ReportForm::Group, 1));
    }

    void WriteMember(const char* symbol) {
        SymDesc record;
        const bool found = Find(symbol, record);
        // The exception report names only members the master list lacks; the full report gives a
        // line to both kinds and marks the missing ones.
        if (!full_) {
            if (!found) file_.Line(symbol);
        } else if (found) {
            file_.Line(FormatTickerLine(record, 1, ReportForm::Member, 0));
        } else {
            file_.Line(FormatTickerLine(NamedRecord(symbol, kNotInMaster), 0, ReportForm::Member, 1));
        }
    }

    MasterList& master_;
    UserList& list_;
    ReportFile& file_;
    ModelessDlgUtil& progress_;
    int full_;
    const char* stem_;
    std::vector<std::string> branch_;
};

}  // namespace

void WriteMasterReport(CPrintMasterDlg& context, int master, const char* listStem, const char* indexName) {
    CWaitCursor wait;
    std::unique_ptr<UserList> list;
    if (!master && !(list = OpenList(listStem))) return;
    std::unique_ptr<MasterList> table = OpenMaster();
    if (!table) return;
    const char* name = master ? "master.txt" : "except.txt";
    ReportFile file(name);
    if (!file.Opened()) return;
    int index;
    {
        QuietErrors quiet;
        index = table->OpenIndex(indexName);
    }
    // An index that does not open leaves a negative number, and 0 then walks the table in record
    // order.
    if (index < 0) index = 0;
    int reported = 0;
    for (int at = table->DbFirst(index); at; at = table->DbNext(index)) {
        if (table->DbGetRecordNumber() < 0) continue;
        SymDesc record{};
        // The raw record is copied straight over the structure, so the layout of SymDesc must
        // match that of the stored record.
        table->GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        NODEKEEPER node{};
        const bool wanted =
            master ? context.IncludesClass(record.classType) != 0 : list->FindSymbol(record.ticker, node) == 0;
        if (!wanted) continue;
        // The header waits for the first wanted record, so a count still at 0 after the walk means
        // the file holds nothing.
        if (!reported++) {
            file.Line(ReportHeader(ReportForm::Narrow, 0));
            file.Raw(kNewLine);
        }
        file.Line(FormatTickerLine(record, 1, ReportForm::Narrow, 0));
    }
    file.Close();
    table.reset();
    list.reset();
    if (reported) {
        PrintReport(name,
                    master ? std::string("MasterList") : std::string("Ticker Exception Report for List ") + listStem);
        return;
    }
    // With no records the file is removed. Only the exception report explains this to the user; an
    // empty master report ends silently.
    file.Delete();
    if (!master) {
        char text[120];
        std::snprintf(text, sizeof text, "All tickers are in list %s.\nNo report will be generated.", listStem);
        DorvanBeep();
        DorvanMessageBox(text);
    }
}

void WriteListReport(CPrintMasterDlg& /*context*/, int full, const char* listStem, HWND owner) {
    CWaitCursor wait;
    std::unique_ptr<MasterList> master = OpenMaster();
    if (!master) return;
    std::unique_ptr<UserList> list = OpenList(listStem);
    if (!list) return;
    const char* name = full ? "usrlist.txt" : "exclist.txt";
    ReportFile file(name);
    if (!file.Opened()) return;
    NODEKEEPER top{};
    if (!list->TopSymbol(top)) return;
    auto progress = std::make_unique<ModelessDlgUtil>(owner);
    progress->SetTitle(full ? "Generating List Report" : "Generating Exception List Report");
    char line1[40];
    std::snprintf(line1, sizeof line1, "List %s", listStem);
    progress->SetLine1(line1);
    file.Line(ReportHeader(ReportForm::Member, full));
    file.Raw(kNewLine);
    ListWriter(*master, *list, file, *progress, full, listStem).WriteListLevel(top.symbol, 1);
    file.Close();
    list.reset();
    master.reset();
    // The answer is read before the progress box is destroyed. A cancelled report keeps what was
    // written so far in its file but is not printed.
    const bool cancelled = progress->Canceled() != 0;
    progress.reset();
    if (cancelled) return;
    DorvanBeep();
    PrintReport(name,
                (full ? std::string("UserList Report for ") : std::string("Symbols Missing for List ")) + listStem);
}
