// CTechSupportDlg (template 5001): the maker's telephone and fax numbers and
// four link buttons (e-mail, home page, support page, product updates). The
// details come from the settings (ui/supportsettings.h), never from the code.
#pragma once

#include "ui/api.h"

#include "ui/dialog.h"

#include <QUrl>

class TOVUI_API CTechSupportDlg : public CDialog {
public:
    enum : int { IDC_EMAIL = 1023, IDC_HOMEPAGE = 1024, IDC_SUPPORT = 1025, IDC_UPDATES = 1026 };

    explicit CTechSupportDlg(QWidget* parent = nullptr);

    // The link of button id (1023 to 1026): a "mailto:" link to the support
    // address, then the three web pages; an empty URL for any other id and
    // for a page that is not an "http:" or "https:" address.
    QUrl LinkTarget(int id) const;
    // Opens the link of button id with the desktop's handler; its result is ignored.
    void OnLink(int id);

private:
    QUrl links_[4];
};
