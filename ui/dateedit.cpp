// The date control: an eight-position template of two digits per part in
// the [intl] order. The digit rules keep every fully typed day and month a
// date of the calendar; reading still clamps, since a part may be half typed
// or left to today's year.
#include "ui/dateedit.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "platform/profile/profile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kOrders[3] = {"MDY", "DMY", "YMD"};
constexpr int kTemplateSize = 8;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 00-49 are 2000-2049, 50-99 are 1950-1999.
int fullYear(int twoDigits) { return twoDigits < 50 ? 2000 + twoDigits : 1900 + twoDigits; }

int daysInMonth(int month, int year) {
    std::chrono::year_month_day_last last{std::chrono::year{year} / static_cast<unsigned>(month) / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// The value of a part whose two positions both hold digits, else -1.
int typedPart(const std::string& text, const std::string& mask, char letter) {
    size_t first = mask.find(letter);
    if (first == std::string::npos || !isDigit(text[first]) || !isDigit(text[first + 1])) return -1;
    return (text[first] - '0') * 10 + (text[first + 1] - '0');
}

// Whether a text's fully typed day lies past the end of its fully typed
// month; an open year allows 29 February.
bool pastMonthEnd(const std::string& text, const std::string& mask) {
    int day = typedPart(text, mask, 'D'), month = typedPart(text, mask, 'M');
    if (day < 0 || month < 1 || month > 12) return false;
    int year = typedPart(text, mask, 'Y');
    return day > daysInMonth(month, year < 0 ? 2000 : fullYear(year));
}

}  // namespace

CTOVDateEdit::CTOVDateEdit(QWidget* parent) : CTOVFmtEdit(parent) {
    int order = GetProfileInt("intl", "iDate", 0);
    m_nDateOrder = static_cast<char>(order >= 0 && order <= 2 ? order : 0);
    char separator[8];
    GetProfileString("intl", "sDate", "/", separator, sizeof separator);
    m_cSeparator = separator[0] ? separator[0] : '/';
    const char* letters = kOrders[static_cast<int>(m_nDateOrder)];
    m_strMask = {letters[0], letters[0], m_cSeparator, letters[1], letters[1], m_cSeparator, letters[2], letters[2]};
    m_strText = m_strMask;
}

CTOVDateEdit& CTOVDateEdit::SetBDate(short day) {
    if (day == kNoDate) {
        m_strText = m_strMask;
    } else {
        int d, m, y;
        j_to_dmy(cfbday(day), &d, &m, &y);
        int parts[3];
        const char* letters = kOrders[static_cast<int>(m_nDateOrder)];
        for (int i = 0; i < 3; ++i) parts[i] = letters[i] == 'D' ? d : letters[i] == 'M' ? m : y % 100;
        char text[40];
        std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", parts[0], m_cSeparator, parts[1], m_cSeparator, parts[2]);
        m_strText = text;
    }
    ShowText();
    return *this;
}

short CTOVDateEdit::GetBDate() const {
    const char* letters = kOrders[static_cast<int>(m_nDateOrder)];
    std::string text = WindowText().substr(0, kTemplateSize);

    // Each part: its value, or -1 when no digit of it was seen.
    int parts[3] = {-1, -1, -1};
    int part = 0, value = 0;
    bool seen = false;
    for (size_t i = 0; i <= text.size() && part < 3; ++i) {
        if (i < text.size() && isDigit(text[i])) {
            value = value * 10 + (text[i] - '0');
            seen = true;
        } else if (i == text.size() || text[i] == m_cSeparator) {
            if (seen) parts[part] = value;
            ++part;
            value = 0;
            seen = false;
        }
    }
    if (parts[0] < 0 && parts[1] < 0 && parts[2] < 0) return kNoDate;

    int today[3];  // day, month, two-digit year
    j_to_dmy(cfbday(GetDosDate()), &today[0], &today[1], &today[2]);
    today[2] %= 100;
    int dmy[3];
    for (int i = 0; i < 3; ++i) {
        int slot = letters[i] == 'D' ? 0 : letters[i] == 'M' ? 1 : 2;
        dmy[slot] = parts[i] >= 0 ? parts[i] : today[slot];
    }
    int month = std::clamp(dmy[1], 1, 12), year = fullYear(dmy[2]);
    int day = std::clamp(dmy[0], 1, daysInMonth(month, year));
    return ctbday(static_cast<short>(dmy_to_j(day, month, year)));
}

void CTOVDateEdit::Reformat() { SetBDate(GetBDate()); }

int CTOVDateEdit::Complete() {
    short day = GetBDate();
    SetBDate(day == kNoDate ? GetDosDate() : day);
    return 1;
}

int CTOVDateEdit::AcceptChar(char ch, int pos) {
    int size = static_cast<int>(m_strMask.size());
    if (!isDigit(ch) || pos < 0 || pos >= size) return 0;
    char letter = m_strMask[pos];
    // The second digit of a part is the one before a separator or the end.
    bool second = pos + 1 == size || m_strMask[pos + 1] == m_cSeparator;
    char prev = pos > 0 ? m_strText[pos - 1] : '0';
    std::string after = m_strText;
    after[pos] = ch;

    if (letter == 'D' || letter == 'M') {
        char top = letter == 'D' ? '3' : '1';      // highest first digit
        char topNext = letter == 'D' ? '1' : '2';  // highest second digit after it
        if (second) {
            if ((prev == top && ch > topNext) || (prev == '0' && ch == '0')) return 0;
        } else {
            if (ch > top) return 0;
            char next = m_strText[pos + 1];
            if ((ch == top && next > topNext) || (ch == '0' && next == '0')) after[pos + 1] = ' ';
        }
    }
    if (pastMonthEnd(after, m_strMask)) return 0;
    if (!second) m_strText[pos + 1] = after[pos + 1];  // the blanked second digit, if any
    return 1;
}
