// CTOVNumEdit: a price, ratio or count in a ticker's store type, kept inside
// an optional range. Typing is the edit box's own behind a filter: a
// character outside " -0123456789./" is refused, and so is a keystroke that
// would leave the number outside the range. Leaving the field rewrites the
// number, clamped, in the store type. With no template, the base's mouse and
// focus handling reduce to the edit box's own and Reformat.
#pragma once

#include "ui/fmtedit.h"

class CTOVNumEdit : public CTOVFmtEdit {
public:
    explicit CTOVNumEdit(QWidget* parent = nullptr);

    // Turns the range on with these bounds; the current text stays as it is.
    void SetRange(int min, int max);
    void SetRange(long min, long max);
    void SetRange(float min, float max);

    // Shows v, clamped while the range is on, in the store type's form.
    void SetNumber(float v);
    CTOVNumEdit& operator=(float v);
    CTOVNumEdit& operator=(int v);
    CTOVNumEdit& operator=(long v);
    CTOVNumEdit& operator=(short v);

    // The number the window text shows, not clamped.
    float GetNumber() const;
    // 1 when the range is off or v lies inside it; otherwise v becomes the
    // nearer bound and the result is 0.
    int Clamp(float& v) const;
    // GetNumber, clamped; the text stays unchanged. The integers are
    // truncated toward zero and held at their type's limits.
    operator float() const;
    operator int() const;
    operator short() const;

    // Reads the number, clamps it (with a beep when it had to be) and shows it
    // in the store type.
    void Reformat() override;
    int Complete() override;                    // 1; the control does not use masked entry
    int AcceptChar(char ch, int pos) override;  // 0; the control does not use masked entry

    // '4' and '6' decimals, 'D' two decimals with a negative value in
    // parentheses, 'F' whole number and 32nds, 'I' none. Assigned by the
    // dialog after SubclassEdit.
    char m_cStoreType = 'I';

protected:
    void keyPressEvent(QKeyEvent* event) override;

    float m_fMin = 0.0f;
    float m_fMax = 0.0f;
    int m_bRange = 0;
};
