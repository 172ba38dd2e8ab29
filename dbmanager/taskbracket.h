// The frame in its task state for the life of the object: its commands are
// disabled, and closing the frame sets the running work's cancel flag.
#pragma once

#include "dbmanager/mainframe.h"

class TaskBracket {
public:
    TaskBracket(CMainFrame& frame, int* cancelFlag) : frame_(frame) { frame_.SetTaskRunning(1, cancelFlag); }
    ~TaskBracket() { frame_.SetTaskRunning(0); }
    TaskBracket(const TaskBracket&) = delete;
    TaskBracket& operator=(const TaskBracket&) = delete;

private:
    CMainFrame& frame_;
};
