// A stand-in suite program for tests that start programs by name: a main
// window on the suite program base, answering the control socket. It writes
// its arguments, one line each, to the file $STANDIN_ARGS_FILE names, and
// with the argument "dialog" also shows a modal dialog. It runs until its
// main window is closed or it is terminated.
#include "ui/suiteprogram.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

void noDateSettings() {}

// Before the QApplication, which takes the arguments it knows out of argv.
void writeArguments(int argc, char** argv) {
    const char* file = std::getenv("STANDIN_ARGS_FILE");
    if (!file) return;
    std::ofstream out(file, std::ios::trunc);
    for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    writeArguments(argc, argv);
    const bool withDialog = argc > 1 && std::strcmp(argv[1], "dialog") == 0;
    QApplication app(argc, argv);
    SuiteProgram program(noDateSettings);
    QMainWindow window;
    window.setWindowTitle("Stand-in");
    window.show();
    QDialog dialog(&window);
    if (withDialog) {
        dialog.setModal(true);
        dialog.show();
    }
    program.setMainWindow(&window);
    return app.exec();
}
