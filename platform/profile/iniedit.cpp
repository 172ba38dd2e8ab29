// Rewrites an INI text line by line: lines are dropped, replaced or have one
// line inserted after them, and everything else is copied as it was.
#include "platform/profile/internal/iniedit.h"

#include "platform/profile/internal/iniparse.h"

#include <vector>

namespace ll {

namespace {

using Lines = std::vector<IniLine>;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

std::string_view NewLineOf(const Lines& lines) {
    for (const IniLine& line : lines)
        if (!line.ending.empty()) return line.ending;
    return "\r\n";
}

// The first line after the header at `header` that opens another section.
std::size_t SectionEnd(const Lines& lines, std::size_t header) {
    std::size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != IniLine::Kind::Section) ++i;
    return i;
}

std::size_t FindSection(const Lines& lines, std::string_view name) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == IniLine::Kind::Section && SameIniName(lines[i].name, name)) return i;
    return kNone;
}

bool IsKey(const IniLine& line, std::string_view name) {
    return line.kind == IniLine::Kind::Key && SameIniName(line.name, name);
}

// What happens to each line, worked out before the text is rebuilt.
struct Plan {
    std::vector<bool> drop;
    std::size_t replace = kNone;      // this key line gets the new value
    std::size_t insertAfter = kNone;  // the new key line follows this line
    bool appendSection = false;
};

Plan PlanDeleteSection(const Lines& lines, std::string_view section) {
    Plan plan{std::vector<bool>(lines.size(), false)};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != IniLine::Kind::Section || !SameIniName(lines[i].name, section)) continue;
        std::size_t end = SectionEnd(lines, i);
        for (std::size_t j = i; j < end; ++j) plan.drop[j] = true;
        i = end - 1;
    }
    return plan;
}

Plan PlanKey(const Lines& lines, std::string_view section, std::string_view key, bool erase) {
    Plan plan{std::vector<bool>(lines.size(), false)};
    std::size_t header = FindSection(lines, section);
    if (header == kNone) {
        plan.appendSection = !erase;
        return plan;
    }
    std::size_t end = SectionEnd(lines, header);
    std::size_t lastKey = header;
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines[i].kind == IniLine::Kind::Key) lastKey = i;
        if (!IsKey(lines[i], key)) continue;
        if (erase)
            plan.drop[i] = true;
        else if (plan.replace == kNone)
            plan.replace = i;
    }
    if (!erase && plan.replace == kNone) plan.insertAfter = lastKey;
    return plan;
}

std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

std::string Rebuild(const Lines& lines, const Plan& plan, std::string_view section, std::string_view key,
                    std::string_view value) {
    std::string_view nl = NewLineOf(lines);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (plan.drop[i]) continue;
        const IniLine& line = lines[i];
        // The key keeps the spelling it has in the file.
        out += i == plan.replace ? KeyLine(line.name, value) : std::string(line.text);
        out += line.ending.empty() && i == plan.insertAfter ? nl : line.ending;
        if (i == plan.insertAfter) (out += KeyLine(key, value)) += nl;
    }
    if (plan.appendSection) {
        if (!out.empty() && out.back() != '\n') out += nl;
        ((out += '[') += section) += ']';
        out += nl;
        (out += KeyLine(key, value)) += nl;
    }
    return out;
}

}  // namespace

std::string EditIni(std::string_view text, const char* section, const char* key, const char* value) {
    Lines lines = SplitIniLines(text);
    std::string_view sectionName = TrimIniBlanks(section);
    if (!key) return Rebuild(lines, PlanDeleteSection(lines, sectionName), sectionName, "", "");
    std::string_view keyName = TrimIniBlanks(key);
    Plan plan = PlanKey(lines, sectionName, keyName, value == nullptr);
    return Rebuild(lines, plan, sectionName, keyName, value ? value : "");
}

}  // namespace ll
