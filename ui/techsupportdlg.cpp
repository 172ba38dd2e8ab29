// The Technical Support dialog, built in code with the template's texts and ids.
#include "ui/techsupportdlg.h"

#include "platform/profile/profile.h"
#include "ui/linkbutton.h"
#include "ui/supportsettings.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Contact details flow from the settings into the dialog and, for the links, on to the desktop.
// The constructor reads each of them once through ReadSupportSetting, so an edit to the settings
// shows only in a dialog made later. It keeps the four links in links_, in the order of the button
// ids. A click passes its button's id to OnLink, which opens only what LinkTarget returns for it.
std::string ReadSupportSetting(const SupportSetting& setting) {
    // Room for a value of 511 characters and its terminator.
    char value[512];
    GetPrivateProfileString(kSupportSection, setting.key, setting.defaultValue, value, sizeof value,
                            kSupportSettingsFile);
    return value;
}

namespace {

QString setting(const SupportSetting& s) { return QString::fromStdString(ReadSupportSetting(s)); }

QLabel* label(const QString& text, Qt::Alignment alignment) {
    auto* l = new QLabel(text);
    l->setAlignment(alignment | Qt::AlignVCenter);
    return l;
}

}  // namespace

CTechSupportDlg::CTechSupportDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("5001");
    setWindowTitle("Technical Support");
    QString email = setting(kSupportEmail);
    // The address serves twice: behind "mailto:" as the link, and bare as the caption of the first
    // button.
    links_[0] = QUrl("mailto:" + email);
    links_[1] = QUrl(setting(kSupportHomePage));
    links_[2] = QUrl(setting(kSupportPage));
    links_[3] = QUrl(setting(kSupportUpdatesPage));

    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
    auto* contacts = new QGridLayout;
    // The icon spans rows 0 and 1 of column 0; the e-mail caption in row 2 spans columns 0 and 1
    // beneath it.
    contacts->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    contacts->addWidget(label("Phone:", Qt::AlignRight), 0, 1);
    contacts->addWidget(label(setting(kSupportPhone), Qt::AlignLeft), 0, 2);
    contacts->addWidget(label("Fax:", Qt::AlignRight), 1, 1);
    contacts->addWidget(label(setting(kSupportFax), Qt::AlignLeft), 1, 2);
    contacts->addWidget(label("E-mail us at:", Qt::AlignRight), 2, 0, 1, 2);

    const QString texts[4] = {email, "TOV Home Page", "Technical Support", "Product Updates"};
    CLinkButton* buttons[4];
    for (int i = 0; i < 4; ++i) {
        // Ids and links_ run in step: i = 2 gives id 1025, the support page in links_[2].
        // Reordering the enum, links_ or texts alone would make a button open another's link. The
        // lambda copies id because the variable ends with each pass.
        int id = IDC_EMAIL + i;
        buttons[i] = new CLinkButton(texts[i]);
        buttons[i]->setObjectName(ll::ControlName(id));
        connect(buttons[i], &QPushButton::clicked, this, [this, id] { OnLink(id); });
    }
    contacts->addWidget(buttons[0], 2, 2);

    auto* ok = new QPushButton("OK");
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Installing the layout on the dialog makes the widgets created without a parent its children,
    // so they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(contacts);
    layout->addSpacing(8);
    layout->addWidget(label("Visit us on the WEB", Qt::AlignHCenter));
    for (int i = 1; i < 4; ++i) layout->addWidget(buttons[i], 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

QUrl CTechSupportDlg::LinkTarget(int id) const {
    // Keeps the index below within 0 to 3, as 1026 - 1023 = 3.
    if (id < IDC_EMAIL || id > IDC_UPDATES) return {};
    // The addresses come from settings: only mail and web links go to the
    // desktop's URL service, never a file or a program's own scheme.
    const QUrl& link = links_[id - IDC_EMAIL];
    // An address typed without a scheme, such as "example.com/help", has an empty one here and
    // yields an empty URL.
    const QString scheme = link.scheme().toLower();
    return scheme == "mailto" || scheme == "http" || scheme == "https" ? link : QUrl();
}

void CTechSupportDlg::OnLink(int id) {
    if (id >= IDC_EMAIL && id <= IDC_UPDATES) QDesktopServices::openUrl(LinkTarget(id));
}
