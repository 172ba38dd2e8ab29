// The data path lists and the project directory. Every buffer here is a
// fixed static one of the size the suite's callers expect, and every copy
// into it is cut to fit.
#include "market/paths.h"

#include "market/datetext.h"
#include "market/tokens.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"

#include <limits.h>

#include <cstring>

namespace {

constexpr int kListLength = 237;
constexpr int kProjectLength = PATH_MAX;
constexpr const char* kPathsSection = "PATHS";
constexpr const char* kCurrentDirectory = "./";

char profileName[] = "tov32.ini";
char projectPath[kProjectLength + 1];
char firstPath[kListLength + 1];

struct PathList {
    const char* key;
    char text[kListLength + 1];
};

// In the order ReadTovParms reads them.
enum { kEquity, kMarket, kGroup, kNote, kReport, kProfit, kNews, kListCount };
PathList lists[kListCount] = {
    {"EquityPath", ""}, {"MarketPath", ""}, {"GroupPath", ""}, {"NotePath", ""},
    {"ReportPath", ""}, {"ProfitPath", ""}, {"NewsPath", ""},
};

// Copies at most `length` characters and a NUL; the text may be the
// buffer's own (SetEquityPaths(GetEquityPaths())).
void CopyCut(char* to, const char* from, std::size_t length) {
    std::size_t n = from ? strnlen(from, length) : 0;
    std::memmove(to, from ? from : "", n);
    to[n] = '\0';
}

int SetList(int which, const char* list) {
    PathList& entry = lists[which];
    CopyCut(entry.text, list, kListLength);
    return WritePrivateProfileString(kPathsSection, entry.key, entry.text, GetProfileName());
}

// False when the list was empty and is now the current directory, which
// the caller writes back.
bool ReadList(PathList& entry) {
    GetPrivateProfileString(kPathsSection, entry.key, "", entry.text, sizeof entry.text, GetProfileName());
    if (entry.text[0]) return true;
    CopyCut(entry.text, kCurrentDirectory, kListLength);
    return false;
}

}  // namespace

char* GetProfileName() { return profileName; }

char* GetEquityPaths() { return lists[kEquity].text; }
char* GetMarketPaths() { return lists[kMarket].text; }
char* GetGroupPaths() { return lists[kGroup].text; }
char* GetNotePaths() { return lists[kNote].text; }
char* GetProfitPaths() { return lists[kProfit].text; }
char* GetReportPaths() { return lists[kReport].text; }
char* GetNewsPaths() { return lists[kNews].text; }

int SetEquityPaths(const char* list) { return SetList(kEquity, list); }
int SetMarketPaths(const char* list) { return SetList(kMarket, list); }
int SetGroupPaths(const char* list) { return SetList(kGroup, list); }
int SetNotePaths(const char* list) { return SetList(kNote, list); }
int SetProfitPaths(const char* list) { return SetList(kProfit, list); }
int SetReportPaths(const char* list) { return SetList(kReport, list); }
int SetNewsPaths(const char* list) { return SetList(kNews, list); }

char* FirstLocalPath(const char* list) {
    // Empty items (";;") name no directory; the first real one is taken.
    const std::vector<std::string> directories = ll::ListItems(list ? list : "");
    CopyCut(firstPath, directories.empty() ? kCurrentDirectory : directories.front().c_str(), kListLength);
    return firstPath;
}

char* GetProjectPath() { return projectPath; }

int IsUserNetAdmin() { return GetPrivateProfileInt(kPathsSection, "netadmin", 0, GetProfileName()) ? 1 : 0; }

int ReadTovParms() {
    // The defaulted lists go to the profile in one write, in their order.
    ProfileEntry defaults[kListCount];
    unsigned defaulted = 0;
    for (PathList& entry : lists)
        if (!ReadList(entry)) defaults[defaulted++] = {kPathsSection, entry.key, entry.text};
    if (defaulted) WritePrivateProfileStrings(defaults, defaulted, GetProfileName());
    CopyCut(projectPath, TOV_SuiteHome().c_str(), kProjectLength);
    ReadIntlDateSettings();
    return 1;
}
