// Building an account's portfolio group list: the tickers are gathered from
// the portfolio file first, and the list is replaced only when the file held
// records, so a missing or empty portfolio never empties a list.
#include "portfolio/core/grouplist.h"

#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/userlist.h"
#include "platform/base/asciicase.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/message.h"
#include "portfolio/core/pftfile.h"
#include "portfolio/core/tickerset.h"

#include <memory>
#include <string>

namespace {

std::string GroupListName(const char* account) {
    std::string name = "$";
    for (const char* p = account; *p; ++p) name += ll::AsciiUpper(*p);
    return name;
}

}  // namespace

UserList* CreateAccountList(const char* listName) {
    if (!IsSafeFileStem(listName)) return nullptr;
    const std::string path = std::string(GetProjectPath()) + listName + ".lis";
    QuietErrors quiet;
    if (TOV_Access(path.c_str()) > 0 && TOV_Delete(path.c_str()) <= 0) return nullptr;
    auto* list = new UserList(listName, 4, GetProjectPath());
    if (list->status) {
        delete list;
        return nullptr;
    }
    return list;
}

int BuildAccountGroupList(const char* account) {
    if (!account || !IsSafeFileStem(account)) return 0;
    const std::string listName = GroupListName(account);
    TickerSet tickers;
    int result = 0;
    {
        PortfolioFile file(PortfolioPath(account).c_str(), TOV_MODE_READ);
        Transaction record;
        while (file.Next(record)) {
            char symbol[9];
            ll::CopyText(symbol, record.Symbol());
            if (record.status == 'O' && !record.IsNonTrading() && !tickers.Add(symbol)) break;
            result = 1;
        }
    }
    if (!result) return 0;
    std::unique_ptr<UserList> list(CreateAccountList(listName.c_str()));
    if (!list) return result;
    tickers.Walk([&](const char* symbol) { list->SetParentChild(listName.c_str(), symbol, 1, 0); });
    list.reset();  // closed before the others are told
    PostTOVMessage(ListChanged, listName.c_str());
    return result;
}
