// The wizard sheet, its defaults and the drive list of page 1.
#include "dbmanager/impcdsheet.h"

#include "dbmanager/impcdpages.h"
#include "platform/base/fixedtext.h"
#include "ui/dialogkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>
#include <set>

void SetImportDefaults(TicTaskStruct* task, CDImportStruct* o) {
    task->symbols.clear();
    task->lists.clear();
    task->classFilter = TASK_STOCK | TASK_INDEX | TASK_MUTUALFUND | TASK_FUTURES;
    task->activeOnly = 0;
    *o = CDImportStruct{};
    o->skipExisting = 1;
    ll::CopyText(o->marketCode, "XX");
    o->priceDays = o->volumeDays = 21;
    o->priceLimit = 5.0f;
    ll::CopyText(o->priceOp, ">=");
    o->rangeLow = 5.0f;
    ll::CopyText(o->rangeLowOp, ">=");
    o->rangeHigh = 50.0f;
    ll::CopyText(o->rangeHighOp, "<=");
    o->volumeLimit = 1000;
    ll::CopyText(o->volumeOp, ">=");
    o->daily = o->ruleDaily = 1;
}

CdDriveChoice ChooseCdDrives(const std::vector<std::pair<std::string, std::string>>& mounts) {
    // Kernel file systems that hold no files of a user.
    static const std::set<std::string> pseudo = {
        "proc",    "sysfs",      "devtmpfs", "devpts",   "cgroup",    "cgroup2",  "securityfs", "debugfs",
        "tracefs", "pstore",     "bpf",      "mqueue",   "hugetlbfs", "configfs", "fusectl",    "binfmt_misc",
        "autofs",  "rpc_pipefs", "nsfs",     "efivarfs", "selinuxfs", "ramfs"};
    CdDriveChoice choice;
    int lastOptical = -1;
    // Mounts inside the kernel's own trees (a tmpfs under /sys/fs, say) hold no data either.
    auto kernelArea = [](const std::string& point) {
        for (const char* area : {"/proc", "/sys", "/dev"})
            if (point.rfind(area, 0) == 0 && (point.size() == std::strlen(area) || point[std::strlen(area)] == '/'))
                return true;
        return false;
    };
    for (const auto& [point, type] : mounts) {
        if (pseudo.count(type) || kernelArea(point)) continue;
        if (type == "iso9660" || type == "udf") lastOptical = static_cast<int>(choice.drives.size());
        choice.drives.push_back(point);
    }
    choice.selected = lastOptical >= 0 ? lastOptical : static_cast<int>(choice.drives.size()) - 1;
    return choice;
}

std::vector<std::pair<std::string, std::string>> ReadMountTable() {
    std::vector<std::pair<std::string, std::string>> mounts;
    if (FILE* table = std::fopen("/proc/self/mounts", "r")) {
        char device[512], point[512], type[64];
        while (std::fscanf(table, "%511s %511s %63s %*[^\n]", device, point, type) == 3) {
            // The table writes blanks in a mount point as \040.
            std::string path = point;
            for (std::size_t at; (at = path.find("\\040")) != std::string::npos;) path.replace(at, 4, " ");
            mounts.emplace_back(path, type);
        }
        std::fclose(table);
    }
    return mounts;
}

CImpCDPage::CImpCDPage(CImpCDSheet* sheet, const char* text) : QWizardPage(nullptr), caption(text), sheet_(sheet) {}

CImpCDSheet::CImpCDSheet(QWidget* parent, TicTaskStruct* t, CDImportStruct* o) : QDialog(parent), task(t), options(o) {
    setObjectName("CImpCDSheet");
    setWindowTitle("Property Sheet");
    pages_ = {new CImpCDp1(this), new CImpCDp2(this), new CImpCDp3(this), new CImpCDp4(this), new CImpCDp5(this)};
    initialised_.assign(pages_.size(), false);
    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    stack_ = new QStackedWidget(this);
    for (CImpCDPage* page : pages_) stack_->addWidget(page);
    back_ = new QPushButton("< &Back", this);
    back_->setObjectName("12323");
    next_ = new QPushButton("&Next >", this);
    next_->setObjectName("12324");
    finish_ = new QPushButton("Finish", this);
    finish_->setObjectName("12325");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("2");
    connect(back_, &QPushButton::clicked, this, [this] { OnBack(); });
    connect(next_, &QPushButton::clicked, this, [this] { OnNext(); });
    connect(finish_, &QPushButton::clicked, this, [this] { OnFinish(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {back_, next_, finish_, cancel}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(stack_);
    layout->addLayout(buttons);
    resize(DialogUnits(300, 200));
}

int CImpCDSheet::DoModal() {
    SetActivePage(0);
    return exec() == QDialog::Accepted ? ID_WIZFINISH : ID_WIZCANCEL;
}

void CImpCDSheet::SetActivePage(int index) {
    active_ = index;
    CImpCDPage* page = pages_[index];
    if (!initialised_[index]) {
        page->OnInitDialog();
        initialised_[index] = true;
    }
    stack_->setCurrentIndex(index);
    title_->setText(page->caption);
    page->OnSetActive();
}

void CImpCDSheet::SetWizardButtons(int flags) {
    back_->setEnabled(flags & PSWIZB_BACK);
    next_->setVisible(!(flags & PSWIZB_FINISH));
    next_->setEnabled(flags & PSWIZB_NEXT);
    finish_->setVisible(flags & PSWIZB_FINISH);
    (flags & PSWIZB_FINISH ? finish_ : next_)->setDefault(true);
}

void CImpCDSheet::OnNext() {
    if (!next_->isEnabled() || active_ + 1 >= static_cast<int>(pages_.size())) return;
    if (pages_[active_]->OnWizardNext()) SetActivePage(active_ + 1);
}

void CImpCDSheet::OnBack() {
    if (back_->isEnabled() && active_ > 0) SetActivePage(active_ - 1);
}

void CImpCDSheet::OnFinish() {
    if (finish_->isVisible() && pages_[active_]->OnWizardFinish()) accept();
}
