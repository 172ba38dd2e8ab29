// Dialog 101 of the version viewer, built in code; control ids are the
// widgets' object names.
#include "viewers/ostrim32/versiondlg.h"

#include "viewers/ostrim32/versiontexts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

// Shows the version texts of whichever file is selected in a list. The constructor builds the
// widgets and connects the signals but leaves the list empty; OnInitDialog must run afterwards to
// place the window and fill the list. Each change of row then reaches OnSelChange, which reads the
// file anew through DescribeFile and rewrites the labels. OnOK leaves the event loop, while a
// close request is refused.
CVersionDlg::CVersionDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("101");
    setWindowTitle("TOV Version Information");

    list_ = new QListWidget;
    list_->setObjectName(ll::ControlName(IDC_FILES));
    list_->setMinimumWidth(160);
    description_ = text(IDC_DESCRIPTION, "desc");
    productVersion_ = text(IDC_PRODUCT_VERSION, "product version");
    fileVersion_ = text(IDC_FILE_VERSION, "file version");
    flags_ = text(IDC_FLAGS, "flags");
    comments_ = text(IDC_COMMENTS, "comments");
    comments_->setWordWrap(true);
    auto* ok = new QPushButton("OK");
    ok->setObjectName("1");
    ok->setDefault(true);

    auto* versions = new QFormLayout;
    versions->addRow("Product Version:", productVersion_);
    versions->addRow("File Version:", fileVersion_);
    auto* right = new QVBoxLayout;
    right->addWidget(description_);
    right->addLayout(versions);
    right->addWidget(flags_);
    // The stretch gives the comments the spare height, as they may wrap over several lines.
    right->addWidget(comments_, 1);
    right->addWidget(ok, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(right, 1);
    resize(560, 260);

    connect(ok, &QPushButton::clicked, this, &CVersionDlg::OnOK);
    // Connected before the list is filled, since OnInitDialog relies on this signal to show the
    // first file.
    connect(list_, &QListWidget::currentRowChanged, this, &CVersionDlg::OnSelChange);
}

// The template text stays visible until a file is first selected, so with an empty list it
// remains. The text can be selected with the mouse for copying.
QLabel* CVersionDlg::text(int id, const char* templateText) {
    auto* label = new QLabel(templateText);
    label->setObjectName(ll::ControlName(id));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

bool CVersionDlg::OnInitDialog() {
    // Centred on the screen, kept inside it.
    if (QScreen* screen = this->screen()) {
        QRect area = screen->geometry();
        int x = std::max(0, area.center().x() - width() / 2);
        int y = std::max(0, area.center().y() - height() / 2);
        // On a 1920 by 1080 screen at the origin, a 560 by 260 dialog goes to x = 959 - 280 = 679
        // and y = 539 - 130 = 409, within the limits 1360 and 820. For a dialog larger than the
        // screen the limit becomes 0, which keeps its top left corner visible.
        move(std::min(x, std::max(0, area.width() - width())), std::min(y, std::max(0, area.height() - height())));
    }
    for (const std::string& name : ListSuiteFiles()) list_->addItem(QString::fromStdString(name));
    if (list_->count() > 0) list_->setCurrentRow(0);  // shows it through OnSelChange
    return true;
}

void CVersionDlg::OnSelChange() {
    QListWidgetItem* item = list_->currentItem();
    // Without a current row the labels keep what they last showed.
    if (!item) return;
    VersionTexts texts = DescribeFile(item->text().toStdString());
    // All five labels are set even when a text is empty; otherwise a file without a version block
    // would keep the previous file's versions and flags.
    description_->setText(QString::fromStdString(texts.description));
    productVersion_->setText(QString::fromStdString(texts.productVersion));
    fileVersion_->setText(QString::fromStdString(texts.fileVersion));
    flags_->setText(QString::fromStdString(texts.flags));
    comments_->setText(QString::fromStdString(texts.comments));
}

void CVersionDlg::OnOK() { QCoreApplication::exit(0); }

// Ignoring the event keeps the window open.
void CVersionDlg::closeEvent(QCloseEvent* event) { event->ignore(); }
