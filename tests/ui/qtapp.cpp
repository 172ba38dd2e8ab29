// One QApplication per test program, on the offscreen platform unless
// LL_TEST_PLATFORM names another, set up as a GoogleTest environment so it
// outlives every test's widgets.
#include "tests/ui/qtapp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The desktop tests name the X server's platform; every other test
        // runs offscreen, whatever the developer's own session uses.
        const QByteArray platform = qgetenv("LL_TEST_PLATFORM");
        qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "ledgerline-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

void poll(const QByteArray& name, std::function<void(QWidget*)> action, QElapsedTimer started) {
    if (QWidget* w = lltest::FindTopLevel(name.constData())) return action(w);
    if (started.elapsed() > 5000) return;
    QTimer::singleShot(10, [=] { poll(name, action, started); });
}

}  // namespace

namespace lltest {

QWidget* FindTopLevel(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == objectName) return w;
    return nullptr;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void WhenShown(const char* objectName, std::function<void(QWidget*)> action) {
    QElapsedTimer started;
    started.start();
    QByteArray name(objectName);
    QTimer::singleShot(0, [=] { poll(name, action, started); });
}

}  // namespace lltest
