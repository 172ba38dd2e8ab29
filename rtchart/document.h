// A document and its views, as far as the chart ticker needs them: a
// document tells every view but the sender of a change, with a hint number
// and an optional hint object. The document does not own its views.
#pragma once

#include "platform/winmsg/window.h"
#include "rtchart/cobject.h"

#include <vector>

class CDocument;

class PERIDANE_API CView : public CObject {
public:
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) = 0;
};

class PERIDANE_API CDocument : public CObject {
public:
    void AddView(CView* view);
    void RemoveView(CView* view);
    // OnUpdate of every view in the order they were added, the sender's
    // excepted; a view removed meanwhile is not called.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

private:
    std::vector<CView*> views_;
};
