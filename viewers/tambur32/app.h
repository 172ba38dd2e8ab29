// The viewer's program object: the command line, the one document and the
// main frame. It runs one of three ways, fixed by the command line: showing
// the system-messages log, showing a named report, or unattended (print
// and/or erase, then quit, the window never shown).
#pragma once

#include "ui/suiteprogram.h"
#include "viewers/tambur32/cmdline.h"
#include "viewers/tambur32/doc.h"
#include "viewers/tambur32/mainframe.h"

#include <QPrinter>

#include <memory>
#include <string>

class CTamburApp {
public:
    // Needs the QApplication; starts the program base (suite home, date
    // settings, dialog colours and host, broadcast, control socket).
    CTamburApp();

    // Parses the command line and acts on it. True when the main window
    // shows and the event loop should run; false when the program ends
    // here (unattended run done, or the file could not be opened).
    bool InitInstance(const std::string& commandLine);

    const TamburCommandLine& command() const { return command_; }
    CTamburDoc& document() { return document_; }
    CMainFrame* mainFrame() { return frame_.get(); }
    SuiteProgram& base() { return base_; }

private:
    SuiteProgram base_;
    TamburCommandLine command_;
    QPrinter printer_{QPrinter::HighResolution};
    CTamburDoc document_;
    std::unique_ptr<CMainFrame> frame_;
};
