// CLinkButton: a push button drawn as a hyperlink, its text centred,
// underlined and blue, with a pointing-hand cursor over it.
#pragma once

#include "ui/api.h"

#include <QPushButton>

class TOVUI_API CLinkButton : public QPushButton {
public:
    explicit CLinkButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
