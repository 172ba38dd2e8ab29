// LoadSymbolsForDialog: the master list walked in ticker order, each record
// of the wanted kind sent to a dialog control (a list box or combo box that
// adds the record's symbol).
#include "tasks/listquery.h"

#include "platform/winmsg/dialoghost.h"
#include "tasks/masteropen.h"
#include "tasks/taskstruct.h"

namespace {

bool OfKind(int kind, ClassType type) {
    switch (kind) {
    case LOAD_GROUP_CLASSES:
        return IsAGroupClass(type) != 0;
    case LOAD_INDEXES:
        return type == ctIndex;
    case LOAD_MUTUAL_FUNDS:
        return type == ctMutualFund;
    default:
        return false;
    }
}

}  // namespace

int LoadSymbolsForDialog(int kind, HWND dialog, int controlId, int message) {
    const char* failure = nullptr;
    std::unique_ptr<MasterList> master = OpenFirstMasterList(&failure);
    if (!master) {
        GetDialogHost().messageBeep(MB_ICONHAND);
        GetDialogHost().messageBox(nullptr, failure, "Error", MB_OK | MB_ICONHAND);
        return 0;
    }
    int index = master->OpenIndex("ticker");
    if (index < 0) index = 0;
    SymDesc record;
    for (int more = master->DbFirst(index); more; more = master->DbNext(index)) {
        if (master->DbGetRecordNumber() < 0) continue;
        record = {};
        master->GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        record.ticker[sizeof record.ticker - 1] = '\0';
        if (OfKind(kind, static_cast<ClassType>(record.classType)))
            SendDlgItemMessage(dialog, controlId, static_cast<unsigned>(message), 0, reinterpret_cast<LPARAM>(&record));
    }
    return 1;
}
