// The group list file of the older DOS product, "GRPLIST.DAT": 512-byte
// records, one a group (symbol in bytes 0-4, kind letter at byte 40, member
// symbols of 8 characters each from byte 90 to the first empty one).
#pragma once

#include <string>
#include <vector>

struct DosGroup {
    std::string symbol;  // upper-cased
    char kind;           // 'U', 'A', 'B' or another letter
    std::vector<std::string> members;
};

// The groups of the file in record order, at most 900; records whose first
// character is not a letter, a digit or '$' are passed over. Empty when the
// file cannot be read.
std::vector<DosGroup> ReadDosGroupList(const std::string& path);

// The user list a root group becomes: "TOVI" "DOS650", "ZALL" "DOSSP500",
// "ALL-I" "DOSALL", "ALL-X" "DOS1500", "$..." "PFT...", any other "LST...".
std::string DosListName(const std::string& symbol);
