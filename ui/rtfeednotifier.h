// The real-time feed's notifications on a Qt program's own thread: a socket
// notifier over the feed service's event descriptor runs RTServiceDispatch
// from the event loop whenever something waits for it.
#pragma once

#include "ui/api.h"

#include <memory>

class QSocketNotifier;

class TOVUI_API RTFeedNotifier {
public:
    // Needs the QApplication.
    RTFeedNotifier();
    ~RTFeedNotifier();
    RTFeedNotifier(const RTFeedNotifier&) = delete;
    RTFeedNotifier& operator=(const RTFeedNotifier&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};
