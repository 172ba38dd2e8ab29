// Headlines and articles. An article's text goes into a file of the first
// news directory named after its identifier; the identifier is the
// service's, so a name is made only from a first part without separators,
// and each file is created new, never over one that exists.
#include "comms/vard32/internal/conversation.h"

#include "market/paths.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace ll::vard32 {

namespace {

// Control characters that frame the service's text: 28 ends a headline's code, 2 comes before an
// article's text and 3 ends a headline or an article.
constexpr char kSeparator = 28, kTextStart = 2, kTextEnd = 3;
constexpr std::size_t kStoryDigits = 15, kHeadlineLength = 80;

std::size_t SkipBlanks(const std::string& s, std::size_t i) {
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
}
std::size_t SkipWord(const std::string& s, std::size_t i) {
    while (i < s.size() && s[i] != ' ') ++i;
    return i;
}

// "HH.MM" in the morning (hour modulo 12), "HH:MM" in the afternoon (hours
// below 12 raised by 12), as "HH:MM:00"; empty for neither.
std::string ClockTime(const std::string& t) {
    // Worked examples: "12.30" gives hour 12 % 12 = 0 and so "00:30:00"; "01:15" gives "13:15:00";
    // "12:05" keeps its 12. Fewer than five characters or no mark gives an empty string, on which
    // HeadlineLine drops the line.
    const std::size_t mark = t.find_first_of(".:");
    if (t.size() < 5 || mark == std::string::npos) return {};
    int hours = std::atoi(t.substr(0, mark).c_str());
    if (t[mark] == '.')
        hours %= 12;
    else if (hours < 12)
        hours += 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%s:00", hours, t.substr(mark + 1, 5 - mark - 1).c_str());
    return text;
}

std::string TrimmedEnd(std::string text) {
    // For text of blanks alone the search returns npos, and npos + 1 wraps to 0, so the whole
    // string is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The first news directory as a suite path ending with a separator.
std::string NewsDirectory() {
    char list[256] = {};
    GetPrivateProfileString("PATHS", "NewsPath", ".\\", list, sizeof list, TOV_HomePath("tov32.ini").c_str());
    std::string directory = FirstLocalPath(list);
    if (directory.back() != '\\' && directory.back() != '/') directory += '\\';
    return directory;
}

// Creates the article's file: the identifier's first 8 characters and
// ".TXT", each character in turn replaced by "A" to "Z" while the name is
// taken. The file (or null) and its bare name; an empty name when none was
// free or the identifier cannot name a file.
FILE* CreateArticleFile(const std::string& id, std::string& name, std::string& path) {
    const std::string stem = id.substr(0, 8);
    name.clear();
    // Only the first eight characters reach the file name, so the separator check on them is
    // enough to keep the file inside the news directory.
    if (stem.empty() || stem.find_first_of("/\\") != std::string::npos) return nullptr;
    const std::string directory = NewsDirectory();
    // Position 0 tries the stem unchanged, once. Position p then puts "A" to "Z" in place of
    // character p - 1 of a fresh copy, so names differ from the stem in one place at most:
    // 12345678, A2345678 to Z2345678, 1A345678 and so on. Eight characters give at most 1 + 8 * 26
    // = 209 tries.
    for (std::size_t position = 0; position <= stem.size(); ++position) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            std::string candidate = stem;
            if (position > 0) candidate[position - 1] = letter;
            path = directory + candidate + ".TXT";
            // O_EXCL makes the test for an existing file and the creation one step; a separate
            // test would leave a gap in which another process could take the name.
            const int fd = open(TOV_ResolvePath(path.c_str()).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) {
                name = candidate + ".TXT";
                return fdopen(fd, "wb");
            }
            // Another letter helps only when the name is taken. On other errors the search stops
            // with the name filled in, by which ArticleStart tells a failed creation from having
            // no usable name.
            if (errno != EEXIST) {
                name = candidate + ".TXT";
                return nullptr;
            }
            if (position == 0) break;
        }
    }
    return nullptr;
}

// Needs an open article. On a short write it closes the file and nulls the pointer, so
// ArticleBody, which tests the pointer again, does not report the article as stored.
void WriteArticleLine(Conversation& c, const std::string& text) {
    const std::string line = TrimmedEnd(text) + "\r\n";
    if (std::fwrite(line.data(), 1, line.size(), c.article) == line.size()) return;
    c.message("Error writing to file " + std::string(c.articleRecord.fileName()) + "\r");
    std::fclose(c.article);
    c.article = nullptr;
    c.over = true;
}

// The article's text from `from` on: up to its end mark, which closes it.
void ArticleBody(Conversation& c, const std::string& line, std::size_t from) {
    const std::size_t end = line.find(kTextEnd, from);
    const std::string text =
        from < line.size() ? line.substr(from, end == std::string::npos ? std::string::npos : end - from) : "";
    // The line is written even when the end mark is its first character; the file then gets an
    // empty line.
    if (c.article) WriteArticleLine(c, text);
    if (end == std::string::npos) return;
    c.skippingArticle = false;
    if (!c.article) return;
    // Output is buffered, so a full disk may show only when fclose flushes. The host hears of the
    // article only after a successful close.
    const bool closed = std::fclose(c.article) == 0;
    c.article = nullptr;
    if (!closed) {
        c.message("Error writing to file " + std::string(c.articleRecord.fileName()) + "\r");
        c.over = true;
        return;
    }
    c.tell(HM_ARTICLE_STORED, &c.articleRecord);
}

// A current article is matched by identifier alone, a historical one by symbol and date as well.
// The first match wins. The pointer goes into the vector and is good only until the table next
// grows.
const RequestRecord* FindArticle(const std::vector<RequestRecord>& table, std::string_view id, std::string_view symbol,
                                 std::string_view date, bool historical) {
    for (const RequestRecord& r : table)
        if (r.articleId() == id && (!historical || (r.symbol() == symbol && r.second() == date))) return &r;
    return nullptr;
}

}  // namespace

// Reads code, separator, story number, date, time and headline in that order. A line without the
// separator, the story digits or a valid time is dropped without a message.
void HeadlineLine(Conversation& c, const std::string& line) {
    const bool historical = line[1] == '2';
    const std::size_t separator = line.find(kSeparator, 2);
    if (separator == std::string::npos) return;
    HeadlineRecord h;
    h.clear();
    h.setCode(line.substr(2, separator - 2));
    std::size_t i = SkipBlanks(line, separator + 1);
    std::size_t digits = i;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits == i) return;
    h.setStory(line.substr(i, std::min(digits - i, kStoryDigits)));
    i = SkipBlanks(line, SkipWord(line, digits));
    const std::size_t dateAt = i;
    i = SkipBlanks(line, SkipWord(line, i));
    // The date word is stepped over in both forms, but only a historical headline keeps it, cut to
    // eight characters; a current one gets today's date.
    h.setDate(historical ? line.substr(dateAt, std::min<std::size_t>(8, SkipWord(line, dateAt) - dateAt))
                         : c.todayText);
    const std::string time = ClockTime(line.substr(i, 5));
    if (time.empty()) return;
    h.setTime(time);
    // Steps over the five characters of the time and four more columns. The clamp matters on short
    // lines, since substr throws when its start lies past the end.
    std::size_t text = SkipBlanks(line, std::min(line.size(), i + 5 + 4));
    std::string headline = line.substr(text, kHeadlineLength);
    headline = TrimmedEnd(headline.substr(0, headline.find(kTextEnd)));
    h.setHeadline(headline);
    c.tell(HM_HEADLINE, &h);
}

// The line must have at least two characters, or substr(2) throws. An article still open from
// before is closed first and is not reported as stored.
void ArticleStart(Conversation& c, const std::string& line) {
    CloseArticle(c);
    const bool historical = line[1] == '3';
    const std::size_t start = line.find(kTextStart, 2);
    const std::string head = line.substr(2, start == std::string::npos ? std::string::npos : start - 2);
    std::string id = head, symbol, date;
    if (historical) {
        std::istringstream words(head);
        words >> id >> symbol >> date;
    }
    const RequestRecord* r = historical ? FindArticle(c.historicalArticles, id, symbol, date, true)
                                        : FindArticle(c.currentArticles, id, {}, {}, false);
    // With no file open, this flag makes ArticleText go on passing lines to ArticleBody, which
    // writes nothing and clears the flag at the end mark. An article that was not requested is
    // thus passed over without ending the conversation, whereas a file that cannot be created ends
    // it.
    c.skippingArticle = true;
    if (!r) {
        c.message(historical ? "Lookup failed for historical article: " + id + " " + symbol + " " + date + "\r"
                             : "Lookup failed for article " + id + "\r");
    } else {
        ArticleRecord& a = c.articleRecord;
        a.clear();
        a.setSymbol(r->symbol());
        a.setDate(r->second());
        a.setKindText(r->text(26, 9));
        a.setArticleId(r->articleId());
        std::string name, path;
        c.article = CreateArticleFile(std::string(r->articleId()), name, path);
        if (!c.article) {
            c.message(name.empty()
                          ? "Unable to generate an article file name for article " + std::string(r->articleId()) + "\r"
                          : "Error creating file " + path + "\r");
            c.over = true;
            return;
        }
        a.setFileName(name);
    }
    if (start != std::string::npos)
        ArticleBody(c, line, start + 1);
    else if (line.find(kTextEnd) != std::string::npos)
        ArticleBody(c, line, line.size());
}

// Lines that come while no article is open or being skipped are ignored.
void ArticleText(Conversation& c, const std::string& line) {
    if (c.article || c.skippingArticle) ArticleBody(c, line, 0);
}

// May be called with nothing open, and repeatedly, because the pointer is nulled after the close.
void CloseArticle(Conversation& c) {
    if (c.article) std::fclose(c.article);
    c.article = nullptr;
    c.skippingArticle = false;
}

}  // namespace ll::vard32
