// Feeds arbitrary bytes to the group computation as the portfolio file of a
// PortF group in a list: the file's header is checked, each position record
// decoded within its bytes, the members it names (the demo database's
// tickers, when a record names one) weighted by their share counts, and the
// group's series computed and stored.
#include "market/classtype.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"
#include "series/beltro/compgroup.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr char kGroup[] = "PFUZZ";  // its account is the symbol after the first letter
constexpr char kList[] = "FUZZ.lis";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lltest::OpenFuzzDatabase();
    if (Ticker* group = GetTicker(kGroup, TICKER_CREATE, ctPortFGroup)) {
        group->SetFirstData(static_cast<short>(group->GetFirstData() - 600));
        delete group;
    }
    UserList list(kList, 4, GetProjectPath());
    if (list.status || !list.SetParentChild("FUZZ", kGroup, 1, 0)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    lltest::WriteFuzzFile(std::string(FirstLocalPath(GetProfitPaths())) + (kGroup + 1) + ".pft", data, size);
    {
        CompGroup compute(nullptr, CompGroup::Full, 0, 0);
        compute.ComputeAGroupInAList(kGroup, kList, CompGroup::Self);
    }
    TOV_Delete(TOV_HomePath("sysmsg.log").c_str());  // the computation logs a file it refuses
    return 0;
}
