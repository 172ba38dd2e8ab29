#include "dbmanager/listfont.h"

std::unique_ptr<QFont> MakeListFont(const char* face, int size, int bold) {
    auto font = std::make_unique<QFont>(QString::fromLatin1(face));
    if (size > 0) font->setPointSize(size);
    // The suite asked for weight 956, heavier than the usual bold.
    font->setWeight(bold ? QFont::Weight(956) : QFont::Normal);
    font->setStyleHint(QFont::SansSerif);
    return font;
}
