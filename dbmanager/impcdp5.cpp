// Wizard page 5: a rule of a rule file, chosen in a tree of the rule files
// found in the program's folder, the folders of the recent rule files and a
// folder the user browses to.
#include "dbmanager/impcdpages.h"

#include "dbmanager/msgbox.h"
#include "dbmanager/prompts.h"
#include "dbmanager/waitcursor.h"
#include "market/paths.h"
#include "platform/base/asciicase.h"
#include "platform/base/fixedtext.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "rules/rtt.h"

#include <QBitmap>
#include <QCheckBox>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>

#include <cstdio>
#include <set>

// Lets the user screen the import with one rule, picked from a tree of rule files and the rules
// found in them. Checking the box or browsing to a folder refills the tree, and ListDirectory
// compiles the files it finds to learn their rule names. Selecting an item runs UpdateCaption,
// which keeps ruleFile_ and ruleName_ in step with the tree and shows the choice in the check
// box's text. Finishing the wizard copies those two buffers to the sheet's options.
CRuleTree::CRuleTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setIconSize(QSize(16, 16));
}

void CRuleTree::SetTreeStyle(int style, int on) {
    // Bit 1 buttons, bit 2 lines: Qt draws both as its branch decorations.
    if (style & 3) setRootIsDecorated(on != 0);
    viewport()->update();
}

QIcon CRuleTree::Image(int index) {
    // A page for a file (folded corner when open) and a small rule mark,
    // drawn on white, which the mask leaves out.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter paint(&pixmap);
    // Odd indexes are the highlighted variants and indexes below 2 are files: 0 is a grey page, 1
    // a yellow page, 2 a blue mark and 3 a green mark.
    const bool chosen = index % 2 == 1;
    if (index < 2) {
        paint.setPen(Qt::black);
        paint.setBrush(chosen ? QColor(255, 240, 160) : QColor(230, 230, 230));
        paint.drawRect(3, 1, 10, 13);
        paint.drawLine(5, 5, 11, 5);
        paint.drawLine(5, 8, 11, 8);
        paint.drawLine(5, 11, 9, 11);
    } else {
        paint.setPen(QPen(chosen ? QColor(0, 128, 0) : QColor(0, 0, 160), 2));
        paint.drawLine(3, 8, 7, 12);
        paint.drawLine(7, 12, 13, 3);
    }
    // Painting must have ended before the mask is set, as Qt leaves setMask undefined on a pixmap
    // that is still being painted.
    paint.end();
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    return QIcon(pixmap);
}

CImpCDp5::CImpCDp5(CImpCDSheet* sheet) : CImpCDPage(sheet, "Rule Workshop Screening") {
    setObjectName("CImpCDp5");
    use_ = new QCheckBox("Use \"RWK\" Rule", this);
    use_->setObjectName(ll::ControlName(IDC_USE_RULE));
    daily_ = new QCheckBox("Use Daily Data", this);
    daily_->setObjectName(ll::ControlName(IDC_DAILY));
    tree_ = new CRuleTree(this);
    tree_->setObjectName(ll::ControlName(IDC_TREE));
    browse_ = new QPushButton("&Browse for RWK path", this);
    browse_->setObjectName(ll::ControlName(IDC_BROWSE));
    auto* layout = new QGridLayout(this);
    layout->addWidget(use_, 0, 0, 1, 2);
    layout->addWidget(tree_, 1, 0, 1, 2);
    layout->addWidget(daily_, 2, 0);
    layout->addWidget(browse_, 2, 1);
    connect(use_, &QCheckBox::clicked, this, [this] { OnUseRule(); });
    connect(browse_, &QPushButton::clicked, this, [this] {
        CBrowsePathDlg browse("RWK", this);
        browse.SetCaption("Browse RWK Path");
        browse.SetLabel("Current RWK Path:");
        if (browse.DoModal() == 1) OnBrowse(browse.ChosenDirectory());
    });
    // Also fires when code selects an item, so ShowFirstRule gets its caption through this
    // connection.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { UpdateCaption(false); });
}

void CImpCDp5::OnInitDialog() { tree_->SetTreeStyle(3, 1); }

// Restoring the check emits no clicked signal, so the files are not compiled again here and the
// tree keeps its rows and selection.
void CImpCDp5::OnSetActive() {
    sheet_->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    daily_->setChecked(sheet_->options->ruleDaily != 0);
    use_->setChecked(sheet_->options->ruleOn != 0);
    EnableRefresh();
}

// When the sheet does not allow a rule, everything is disabled even if the box is checked.
void CImpCDp5::EnableRefresh() {
    const bool allowed = sheet_->ruleAllowed() != 0;
    use_->setEnabled(allowed);
    const bool on = allowed && use_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{daily_, tree_, browse_}) w->setEnabled(on);
}

// Looks at the first file only. If it holds no rules, it is expanded and nothing is selected.
void CImpCDp5::ShowFirstRule() {
    QTreeWidgetItem* first = tree_->topLevelItemCount() ? tree_->topLevelItem(0) : nullptr;
    if (!first) return;
    first->setExpanded(true);
    if (first->childCount()) tree_->setCurrentItem(first->child(0));
}

// The inner block ends the wait cursor once the listing is done. Updates are off meanwhile, so the
// tree is repainted once and not for each item added.
void CImpCDp5::OnUseRule() {
    {
        CWaitCursor wait;
        tree_->setUpdatesEnabled(false);
        tree_->clear();
        if (!use_->isChecked())
            UpdateCaption(false);
        else if (ListAll())
            ShowFirstRule();
        else
            UpdateCaption(false);
        tree_->setUpdatesEnabled(true);
    }
    EnableRefresh();
}

// Replaces the whole tree with the files of one folder; those listed by ListAll are not kept.
void CImpCDp5::OnBrowse(const char* directory) {
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    std::string folder = directory;
    // ListDirectory appends the file pattern directly, so the folder must end in a separator:
    // "D:/Rules" becomes "D:/Rules/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (ListDirectory(folder)) ShowFirstRule();
    UpdateCaption(false);
    tree_->setUpdatesEnabled(true);
    EnableRefresh();
}

bool CImpCDp5::ListAll() {
    std::set<std::string> listed;  // folders that gave rules, lower-cased
    const std::string project = GetProjectPath();
    bool any = false;
    if (ListDirectory(project)) {
        any = true;
        listed.insert(ll::AsciiLowerText(project));
    }
    for (int i = 1; i <= 9; ++i) {
        char key[8], value[260] = {};
        std::snprintf(key, sizeof key, "File%d", i);
        // The entries run from File1 to File9, and the first one that yields nothing ends the
        // search, so later numbers are not read after a gap.
        if (!GetPrivateProfileString("Recent File List", key, "", value, sizeof value, "TOVRWK.INI")) break;
        std::string path = value;
        const std::size_t cut = path.find_last_of("/\\");
        // Keeps the separator: "D:/Rules/trend.rwk" gives "D:/Rules/", and a bare "trend.rwk"
        // gives "./". Recent files often share a folder, which the set keeps from being listed
        // again once it has given rules.
        const std::string folder = cut == std::string::npos ? "./" : path.substr(0, cut + 1);
        if (listed.count(ll::AsciiLowerText(folder))) continue;
        if (ListDirectory(folder)) {
            any = true;
            listed.insert(ll::AsciiLowerText(folder));
        }
    }
    return any;
}

// Adds one root item per rule file, with its rules as children. The result tells whether any rule
// was found, not any file: a file that fails to compile still gets its root item, without
// children. The directory must end in a separator.
bool CImpCDp5::ListDirectory(const std::string& directory) {
    bool rules = false;
    std::vector<std::string> stems;
    char state[TOV_FIND_STATE_SIZE];
    const std::string pattern = directory + "*.rwk";
    // The names are collected first, so the directory search is over before any file is compiled.
    for (const char* name = TOV_FindFirst(pattern.c_str(), state); name; name = TOV_FindNext(state)) {
        const std::string file = name;
        const std::size_t dot = file.rfind('.');
        if (dot != std::string::npos && dot > 0) stems.push_back(file.substr(0, dot));
    }
    for (const std::string& stem : stems) {
        // The full path is the item's text because UpdateCaption reads the rule file's name back
        // from it.
        auto* file = new QTreeWidgetItem(QStringList(QString::fromLocal8Bit((directory + stem + ".rwk").c_str())));
        file->setIcon(0, CRuleTree::Image(0));
        tree_->addTopLevelItem(file);
        std::string path = directory + stem + ".RWK";
        if (RTTCompileRTTFile(nullptr, path.data())) {
            RTTFindState state;
            // The search is given no file, so it has to follow directly on the compile of the file
            // whose rules are wanted.
            for (char* rule = RTTFindFirstRule(&state); rule; rule = RTTFindNextRule(&state)) {
                auto* child = new QTreeWidgetItem(file, QStringList(QString::fromLatin1(rule)));
                child->setIcon(0, CRuleTree::Image(2));
                rules = true;
            }
        }
        file->sortChildren(0, Qt::AscendingOrder);
    }
    // Sorts across all folders listed so far, so the first file is the first by path, whichever
    // folder was read first.
    tree_->sortItems(0, Qt::AscendingOrder);
    return rules;
}

// Clears both buffers, then fills them only if the box is checked and the current item has a
// parent, which makes it a rule and not a file. The caption then reads, for example, "Use RWK Rule
// - (D:/Rules/trend.rwk : Breakout)".
bool CImpCDp5::UpdateCaption(bool message) {
    ruleFile_[0] = ruleName_[0] = '\0';
    std::string caption = "Use RWK Rule", description;
    if (use_->isChecked()) {
        QTreeWidgetItem* item = tree_->currentItem();
        if (!tree_->topLevelItemCount()) {
            description = "no RWK files exist";
        } else if (item && item->parent()) {
            ll::CopyText(ruleFile_, item->parent()->text(0).toLocal8Bit().constData());
            ll::CopyText(ruleName_, item->text(0).toLatin1().constData());
            description = std::string(ruleFile_) + " : " + ruleName_;
        } else {
            description = "no rule selected";
        }
        // Only OnWizardFinish asks for the message; while the user moves through the tree, the
        // caption alone tells that no rule is chosen.
        if (!ruleName_[0] && message) {
            DorvanBeep(MB_ICONSTOP);
            DorvanMessageBox((description + "!").c_str(), MB_OK | MB_ICONSTOP);
        }
    }
    if (!description.empty()) caption += " - (" + description + ")";
    use_->setText(QString::fromLocal8Bit(caption.c_str()));
    return ruleName_[0] != '\0';
}

bool CImpCDp5::OnWizardFinish() {
    CDImportStruct& o = *sheet_->options;
    if (!use_->isChecked()) {
        o.ruleOn = 0;
        return true;
    }
    // An unchecked box would also give false here, which is why that case returns earlier. ruleOn
    // is set only once a rule is known to be chosen.
    if (!UpdateCaption(true)) return false;
    o.ruleOn = 1;
    o.ruleDaily = daily_->isChecked() ? 1 : 0;
    ll::CopyText(o.ruleFile, ruleFile_);
    ll::CopyText(o.ruleName, ruleName_);
    return true;
}
