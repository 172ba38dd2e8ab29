// The About dialog, built in code with the template's ids as object names.
#include "ui/aboutdlg.h"

#include "platform/version/versionblock.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Builds a dialog of centred labels beside an icon, then fills it in a second step. The
// constructor creates and names the widgets and keeps the module address; OnInitDialog finds the
// version block through that address and writes the texts. Until then the labels are empty.
QLabel* centred(int id) {
    auto* l = new QLabel;
    l->setObjectName(ll::ControlName(id));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent, const void* moduleAddress) : CDialog(parent), module_(moduleAddress) {
    setObjectName("5000");
    setWindowTitle("About");
    product_ = centred(IDC_PRODUCT);
    version_ = centred(IDC_VERSION);
    copyright_ = centred(IDC_COPYRIGHT);
    blank_ = centred(IDC_BLANK);
    auto* icon = new QLabel;
    icon->setObjectName(ll::ControlName(IDC_ICON));
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32));
    auto* ok = new QPushButton("OK");
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(product_);
    texts->addWidget(version_);
    texts->addWidget(copyright_);
    // The stretch takes the spare height, which keeps the three texts together at the top and the
    // blank label at the bottom.
    texts->addStretch(1);
    texts->addWidget(blank_);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignVCenter);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    setMinimumSize(300, 220);
}

bool CAboutDlg::OnInitDialog() {
    std::optional<ll::version::VersionBlock> block =
        module_ ? ll::version::ReadModuleVersionBlock(module_) : ll::version::ReadProgramVersionBlock();
    // A missing block, a missing key and an empty value all end the same way: the label keeps the
    // empty text it was made with.
    auto show = [&](QLabel* label, const char* key) {
        const std::string* value = block ? block->Find(key) : nullptr;
        if (value && !value->empty()) label->setText(QString::fromStdString(*value));
    };
    show(product_, ll::version::kProductName);
    show(copyright_, ll::version::kLegalCopyright);
    show(version_, ll::version::kProductVersion);
    blank_->setText(" ");
    return true;
}
