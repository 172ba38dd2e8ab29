// The news folder of the suite home ("news"): one plain text file per
// article. Header lines come first, each "Key: value" (keys without regard
// to case): Headline (required), Symbol (the symbol it is about; none for
// general news), Time ("YYYY-MM-DD HH:MM:SS", when it appears; the feed's
// start when absent) and Item (the article's name; the file's name without
// its extension when absent). A blank line ends them; the lines after it
// are the article.
#pragma once

#include "platform/rtfeed/rtrecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ll::feed {

struct Story {
    int64_t at = 0;      // feed second at which it appears
    std::string symbol;  // "" for general news
    RTHeadline headline{};
    std::vector<std::string> article;
};

// The stories of the folder's ".txt" files, oldest first (files without a
// headline are skipped).
std::vector<Story> ReadNewsFolder(const std::string& folder, int64_t start);

// One story file's text.
bool ParseStory(const std::string& text, const std::string& defaultItem, int64_t start, Story& story);

}  // namespace ll::feed
