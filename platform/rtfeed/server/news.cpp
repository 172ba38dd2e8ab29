// Reading the news folder. Lines may end in LF or CR LF; an over-long
// headline or line is cut to what the feed carries.
#include "platform/rtfeed/server/news.h"

#include "platform/base/fixedtext.h"
#include "platform/rtfeed/internal/protocol.h"
#include "platform/rtfeed/server/clock.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace ll::feed {
namespace {

// A carriage return is dropped only at the end, so a line holding just CR counts as blank. The
// result points into the caller's text and lasts only as long as that does.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The lengths are compared first because a view has no terminator and a prefix must not match:
// "Head" is not "Headline".
bool KeyIs(std::string_view key, const char* name) {
    return key.size() == std::strlen(name) && strncasecmp(key.data(), name, key.size()) == 0;
}

}  // namespace

// Header lines are read until the first blank line, then everything is body. Unknown keys are
// passed over and a repeated key replaces the earlier value. On false the story may be partly
// filled.
bool ParseStory(const std::string& text, const std::string& defaultItem, int64_t start, Story& story) {
    story = Story{};
    story.at = start;
    std::string item = defaultItem, headline;
    std::istringstream in(text);
    std::string line;
    bool body = false;
    while (std::getline(in, line)) {
        std::string_view l = Trim(line);
        if (body) {
            // The body takes the raw line, not the trimmed one, so indentation survives.
            story.article.emplace_back(std::string_view(line).substr(0, std::min(line.size(), kLineMax)));
            if (!story.article.back().empty() && story.article.back().back() == '\r') story.article.back().pop_back();
            continue;
        }
        if (l.empty()) {
            body = true;
            continue;
        }
        // Only the first colon splits, so "Time: 2024-03-05 09:30:00" keeps the colons of its time
        // in the value.
        const std::size_t colon = l.find(':');
        if (colon == std::string_view::npos) return false;
        const std::string_view key = Trim(l.substr(0, colon)), value = Trim(l.substr(colon + 1));
        if (KeyIs(key, "Headline")) {
            headline = value;
        } else if (KeyIs(key, "Symbol")) {
            if (!value.empty() && !IsValidSymbol(value)) return false;
            story.symbol = value;
        } else if (KeyIs(key, "Item")) {
            item = value;
        } else if (KeyIs(key, "Time")) {
            const std::size_t blank = value.find(' ');
            if (blank == std::string_view::npos ||
                !ParseMoment(value.substr(0, blank), Trim(value.substr(blank)), story.at))
                return false;
        }
    }
    // An "Item:" line without a value overwrites the default name, and the story is then refused
    // here.
    if (headline.empty() || item.empty()) return false;
    CopyText(story.headline.item, item);
    CopyText(story.headline.text, headline);
    story.headline.date = DayOf(story.at);
    story.headline.time = TimeOf(story.at);
    return true;
}

std::vector<Story> ReadNewsFolder(const std::string& folder, int64_t start) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && strcasecmp(entry.path().extension().c_str(), ".txt") == 0)
            files.push_back(entry.path());
    // Directory order is unspecified. Sorting by path first, then stably by time, leaves stories
    // of the same second in path order.
    std::sort(files.begin(), files.end());
    std::vector<Story> stories;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Story story;
        if (ParseStory(text.str(), file.stem().string(), start, story)) stories.push_back(std::move(story));
    }
    std::stable_sort(stories.begin(), stories.end(), [](const Story& a, const Story& b) { return a.at < b.at; });
    return stories;
}

}  // namespace ll::feed
