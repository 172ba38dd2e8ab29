// The tabbed sheet follows the tab the user picks only after the page being
// left validates: the tab goes back first, so a refusal shows over its own
// page. The wizard stacks its pages under a bold title line.
#include "ui/propertysheet.h"

#include "ui/dialogkit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>

// The title and stack exist from the constructor on; a null back tells AddWizardButtons that the
// buttons are still to be made.
struct CPropertySheet::Wizard {
    QLabel* title;
    QStackedWidget* stack;
    QPushButton* back = nullptr;  // with Next and Finish, made with the first page shown
    QPushButton* next = nullptr;
    QPushButton* finish = nullptr;
};

CPropertyPage::CPropertyPage(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {}

CPropertySheet::CPropertySheet(QWidget* parent, const QString& caption, Mode mode) : CDialog(parent) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    if (mode == Mode::kTabs) {
        tabs_ = new QTabWidget;
        layout->addWidget(tabs_);
        QBoxLayout* buttons = DialogButtons(this);
        // Turns the column into a row. It already ends in a stretch, so the equal one put in front
        // centres the buttons.
        buttons->setDirection(QBoxLayout::LeftToRight);
        buttons->insertStretch(0, 1);
        layout->addLayout(buttons);
        // Programmatic tab changes are made with the signals blocked, so this runs for the user's
        // picks.
        connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });
        return;
    }
    wizard_ = std::make_unique<Wizard>(Wizard{new QLabel(this), new QStackedWidget(this)});
    QFont bold = wizard_->title->font();
    bold.setBold(true);
    wizard_->title->setFont(bold);
    layout->addWidget(wizard_->title);
    layout->addWidget(wizard_->stack);
}

// Made after every page's controls, the buttons follow them in the tab
// order, so the sheet opens with the focus on its page.
void CPropertySheet::AddWizardButtons() {
    // Both Activate and SetWizardButtons call this, in either order; only the first call builds
    // the row.
    if (wizard_->back) return;
    auto button = [this](const char* text, int id) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(ll::ControlName(id));
        return made;
    };
    wizard_->back = button("< &Back", ID_WIZBACK);
    wizard_->next = button("&Next >", ID_WIZNEXT);
    wizard_->finish = button("Finish", ID_WIZFINISH);
    QPushButton* cancel = button("Cancel", ID_WIZCANCEL);
    // On the first page this asks for index -1, which SetActivePage turns down without validating.
    connect(wizard_->back, &QPushButton::clicked, this, [this] { SetActivePage(active_ - 1); });
    connect(wizard_->next, &QPushButton::clicked, this, [this] { OnWizardNext(); });
    connect(wizard_->finish, &QPushButton::clicked, this, [this] { OnWizardFinish(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {wizard_->back, wizard_->next, wizard_->finish, cancel}) buttons->addWidget(b);
    // The cast holds because the constructor gave the sheet a QVBoxLayout.
    static_cast<QBoxLayout*>(layout())->addLayout(buttons);
}

// Defined here, where Wizard is complete, as the unique_ptr must be able to delete it.
CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* page) {
    // pages_ and initialised_ share their indexes and must grow together. The pointers do not own:
    // the stack or tab widget becomes the page's parent and deletes it.
    pages_.push_back(page);
    initialised_.push_back(false);
    if (wizard_) {
        wizard_->stack->addWidget(page);
        return;
    }
    // Adding the first tab emits currentChanged, which would run OnTabChanged while active_ is
    // still -1.
    const QSignalBlocker quiet(tabs_);
    tabs_->addTab(page, page->title());
    if (active_ < 0) Activate(0);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

bool CPropertySheet::SetActivePage(int index) {
    if (!GetPage(index)) return false;
    if (index == active_) return true;
    // A refusal leaves active_ and the shown page as they were. This is the shared way out of a
    // page for tabs, Back and Next.
    if (active_ >= 0 && !pages_[active_]->Validate()) return false;
    Activate(index);
    return true;
}

void CPropertySheet::Activate(int index) {
    active_ = index;
    CPropertyPage* page = pages_[index];
    if (!initialised_[index]) {
        // Marked before the call, so a page that causes its own activation from OnInitDialog is
        // not initialised twice.
        initialised_[index] = true;
        page->OnInitDialog();
    }
    if (wizard_) {
        AddWizardButtons();
        wizard_->stack->setCurrentIndex(index);
        // Read after OnInitDialog, so a title set there is the one shown.
        wizard_->title->setText(page->title());
    } else {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(index);
        tabs_->setTabText(index, page->title());
    }
    // Comes last, when the page shows and the buttons exist, so the page can call SetWizardButtons
    // from here.
    page->OnSetActive();
}

void CPropertySheet::SetWizardButtons(int flags) {
    if (!wizard_) return;
    AddWizardButtons();
    // For example, flags 5 (Back and Finish) enable Back, hide Next and make the visible Finish
    // the default.
    wizard_->back->setEnabled(flags & PSWIZB_BACK);
    wizard_->next->setVisible(!(flags & PSWIZB_FINISH));
    wizard_->next->setEnabled(flags & PSWIZB_NEXT);
    wizard_->finish->setVisible(flags & PSWIZB_FINISH);
    (flags & PSWIZB_FINISH ? wizard_->finish : wizard_->next)->setDefault(true);
}

void CPropertySheet::OnWizardNext() {
    CPropertyPage* page = GetPage(active_);
    // On the last page OnWizardNext is not asked at all. Otherwise it runs first, and the page's
    // Validate follows inside SetActivePage.
    if (page && GetPage(active_ + 1) && page->OnWizardNext()) SetActivePage(active_ + 1);
}

void CPropertySheet::OnWizardFinish() {
    CPropertyPage* page = GetPage(active_);
    // Ends the sheet directly, without Validate; checks needed at Finish belong in OnWizardFinish.
    if (page && page->OnWizardFinish()) EndDialog(ID_WIZFINISH);
}

void CPropertySheet::OnTabChanged(int index) {
    {
        const QSignalBlocker quiet(tabs_);
        // The tab widget has already switched. Going from tab 0 to 2, it is set back to 0, then
        // moves to 2 only if page 0 validates; unblocked, the step back would call this again.
        tabs_->setCurrentIndex(active_);
    }
    SetActivePage(index);
}

bool CPropertySheet::OnInitDialog() {
    // A tabbed sheet got its active page in AddPage, so this serves the wizard. A sheet without
    // pages still opens.
    if (active_ < 0 && !pages_.empty()) Activate(0);
    return true;
}

// With no active page there is nothing to check, and OK closes the sheet.
bool CPropertySheet::Validate() { return active_ < 0 || pages_[active_]->Validate(); }
