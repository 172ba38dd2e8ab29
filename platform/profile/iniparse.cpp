// Classifies INI lines. Reading never rejects a text: whatever is not a
// section header or a key line is kept as an Other line, so a malformed or
// binary file reads as the keys it happens to hold and nothing else.
#include "platform/profile/internal/iniparse.h"

namespace ll {

namespace {

// Blanks around names and values; a Ctrl-Z is the end mark of old DOS files.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1a'; }

std::string_view StripQuotes(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void Classify(IniLine& line, std::string_view body) {
    body = TrimIniBlanks(body);
    if (body.empty() || body.front() == ';') return;
    if (body.front() == '[') {
        // A header without its closing bracket opens nothing.
        std::string_view::size_type close = body.rfind(']');
        if (close == std::string_view::npos) return;
        line.kind = IniLine::Kind::Section;
        line.name = TrimIniBlanks(body.substr(1, close - 1));
        return;
    }
    std::string_view::size_type eq = body.find('=');
    if (eq == std::string_view::npos) return;
    line.kind = IniLine::Kind::Key;
    line.name = TrimIniBlanks(body.substr(0, eq));
    line.value = StripQuotes(TrimIniBlanks(body.substr(eq + 1)));
}

}  // namespace

std::vector<IniLine> SplitIniLines(std::string_view text) {
    std::vector<IniLine> lines;
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    std::string_view::size_type start = 0;
    while (start < text.size()) {
        std::string_view::size_type nl = text.find('\n', start);
        std::string_view::size_type end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view::size_type bodyEnd = end;
        if (nl != std::string_view::npos && end > start && text[end - 1] == '\r') --bodyEnd;
        std::string_view::size_type next = nl == std::string_view::npos ? text.size() : nl + 1;

        IniLine line;
        line.text = text.substr(start, bodyEnd - start);
        line.ending = text.substr(bodyEnd, next - bodyEnd);
        std::string_view body = line.text;
        if (start == 0 && body.substr(0, kUtf8Mark.size()) == kUtf8Mark) body.remove_prefix(kUtf8Mark.size());
        Classify(line, body);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

std::string_view TrimIniBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameIniName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::string_view::size_type i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace ll
