// What the pane benchmarks share: a pane host that does nothing, a scratch
// suite home removed at exit, and a main that runs the benchmarks on the
// offscreen platform once the fixture is made.
#pragma once

#include "dbmanager/panehost.h"

#include <QFont>

#include <string>
#include <vector>

namespace panebench {

class BenchHost : public PaneHost {
public:
    const QFont& ListFont() const override { return font_; }
    void SetTickerCount(long) override {}
    int OnCharToItem(QWidget*, int) override { return -1; }
    void TrackContextMenu(int, QPoint) override {}
    void OnPaneActivated(QWidget*) override {}
    HWND FrameWindow() const override { return nullptr; }

private:
    QFont font_{"DejaVu Sans", 8};
};

// Makes a fresh suite home under /tmp (named after `name`), points TOV_HOME at
// it and attaches the market library; returns it ending with '/', or "".
std::string MakeHome(const char* name);

// Starts the offscreen application, makes the fixture with `make` in a fresh
// home and runs the benchmarks; the home is removed afterwards.
int Run(int argc, char** argv, const char* name, bool (*make)(const std::string& home));

// The same over a demo database that the demo maker writes with the options
// into a fresh home (the current directory, the clock at noon of the
// demo's last day, given as year, month and day).
int RunOnDemo(int argc, char** argv, const char* name, const std::vector<std::string>& options, const int (&lastDay)[3],
              bool (*make)(const std::string& home));

}  // namespace panebench
