// The number control keeps the edit box's own typing; its filter looks at
// each character before the edit box takes it and undoes a keystroke whose
// number falls outside the range.
#include "ui/numedit.h"

#include "market/numtext.h"

#include <QKeyEvent>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Truncated toward zero, held at the type's limits (NaN gives 0).
template <class Int>
Int truncated(float v) {
    using limits = std::numeric_limits<Int>;
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v <= static_cast<float>(limits::min())) return limits::min();
    // The largest int rounds up to 2147483648 as a float, a value the cast cannot hold, hence >=
    // and not >. For short, 40000 gives 32767.
    if (v >= static_cast<float>(limits::max())) return limits::max();
    return static_cast<Int>(v);
}

}  // namespace

CTOVNumEdit::CTOVNumEdit(QWidget* parent) : CTOVFmtEdit(parent, false) {}

void CTOVNumEdit::SetRange(int min, int max) { SetRange(static_cast<float>(min), static_cast<float>(max)); }

void CTOVNumEdit::SetRange(long min, long max) { SetRange(static_cast<float>(min), static_cast<float>(max)); }

void CTOVNumEdit::SetRange(float min, float max) {
    m_fMin = min;
    m_fMax = max;
    m_bRange = 1;
}

void CTOVNumEdit::SetNumber(float v) {
    Clamp(v);
    // Uses the store type of this moment: set m_cStoreType first, or the old form stays until the
    // next SetNumber or Reformat.
    m_strText = dbl2str(v, m_cStoreType, nullptr, 0);
    ShowText();
}

CTOVNumEdit& CTOVNumEdit::operator=(float v) {
    SetNumber(v);
    return *this;
}

CTOVNumEdit& CTOVNumEdit::operator=(int v) { return *this = static_cast<float>(v); }

CTOVNumEdit& CTOVNumEdit::operator=(long v) { return *this = static_cast<float>(v); }

CTOVNumEdit& CTOVNumEdit::operator=(short v) { return *this = static_cast<float>(v); }

// Reads the window, not m_strText, which typing does not update.
float CTOVNumEdit::GetNumber() const { return static_cast<float>(str2dbl(WindowText().c_str())); }

int CTOVNumEdit::Clamp(float& v) const {
    // With a range of 1 to 10, 12 becomes 10 and 0 is returned; a bound itself counts as inside.
    if (!m_bRange || (m_fMin <= v && v <= m_fMax)) return 1;
    v = v > m_fMax ? m_fMax : m_fMin;
    return 0;
}

CTOVNumEdit::operator float() const {
    float v = GetNumber();
    Clamp(v);
    return v;
}

CTOVNumEdit::operator int() const { return truncated<int>(static_cast<float>(*this)); }

CTOVNumEdit::operator short() const { return truncated<short>(static_cast<float>(*this)); }

void CTOVNumEdit::Reformat() {
    float v = GetNumber();
    if (!Clamp(v)) Beep();
    SetNumber(v);
}

int CTOVNumEdit::Complete() { return 1; }

int CTOVNumEdit::AcceptChar(char, int) { return 0; }

void CTOVNumEdit::keyPressEvent(QKeyEvent* event) {
    int ch = TypedChar(event);
    // Caret keys and Delete go straight to the edit box, with no range check until Reformat.
    if (!ch) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char* allowed = m_cStoreType == 'I' ? "-0123456789\b" : " -0123456789./\b";
    // strchr looks only at the low byte, so code 0x130 would pass as '0' (0x30) without the first
    // test. Control characters are not in the list, so Ctrl+V is refused here.
    if (ch > 0x7F || !std::strchr(allowed, ch)) {
        Beep();
        return;
    }
    int start, end;
    GetSel(start, end);
    float before = GetNumber();
    QLineEdit::keyPressEvent(event);
    // Deleting may leave the number out of range for a while, so it can be retyped; Reformat
    // clamps it when the focus leaves.
    if (ch == '\b') return;
    float now = GetNumber();
    if (m_bRange && (now < m_fMin || now > m_fMax)) {
        // With a range of 0 to 100, typing 0 after 50 gives 500, and 50 is shown again. SetNumber
        // moves the caret, so the selection is restored after it.
        SetNumber(before);
        SetSel(start, end);
        Beep();
    }
}
