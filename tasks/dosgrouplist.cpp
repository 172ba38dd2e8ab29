// Reading the DOS group list and naming its lists.
#include "tasks/internal/dosgrouplist.h"

#include "market/quieterrors.h"
#include "platform/suiteio/files.h"

#include <cctype>

namespace {

constexpr int kRecord = 512;
constexpr int kKindAt = 40;
constexpr int kMembersAt = 90;
constexpr int kMemberWidth = 8;
constexpr std::size_t kMaxGroups = 900;

// The field's characters up to its first NUL or blank, upper-cased.
std::string Field(const unsigned char* bytes, int width) {
    std::string text;
    for (int i = 0; i < width && bytes[i] && bytes[i] != ' '; ++i) text += static_cast<char>(std::toupper(bytes[i]));
    return text;
}

}  // namespace

std::vector<DosGroup> ReadDosGroupList(const std::string& path) {
    std::vector<DosGroup> groups;
    int handle;
    {
        // Quiet only for the open, so a missing file gives an empty result without an error box.
        QuietErrors quiet;
        handle = TOV_Open(path.c_str(), 1);
    }
    if (handle < 1) return groups;
    unsigned char record[kRecord];
    // Only whole records count: a short read, at the end or on an error, ends the loop. Skipped
    // records do not count towards the 900.
    while (groups.size() < kMaxGroups && TOV_Read(handle, record, kRecord) == kRecord) {
        const unsigned char first = record[0];
        if (!std::isalnum(first) && first != '$') continue;
        DosGroup group{Field(record, 5), static_cast<char>(std::toupper(record[kKindAt])), {}};
        // Member slots start at 90, 98 and so on. The last whole one is at 498, which allows 52
        // members; the six bytes from 506 are too few for another.
        for (int at = kMembersAt; at + kMemberWidth <= kRecord; at += kMemberWidth) {
            const std::string member = Field(record + at, kMemberWidth);
            if (member.empty()) break;
            group.members.push_back(member);
        }
        groups.push_back(group);
    }
    TOV_Close(handle);
    return groups;
}

// The four fixed names are tested before the prefixes and match upper case only, which is how
// ReadDosGroupList delivers symbols. "$TECH" becomes "PFTTECH", "TECH" becomes "LSTTECH".
std::string DosListName(const std::string& symbol) {
    if (symbol == "TOVI") return "DOS650";
    if (symbol == "ZALL") return "DOSSP500";
    if (symbol == "ALL-I") return "DOSALL";
    if (symbol == "ALL-X") return "DOS1500";
    if (!symbol.empty() && symbol[0] == '$') return "PFT" + symbol.substr(1);
    return "LST" + symbol;
}
