// The feed's event descriptor stays the same for the life of the process, so
// one notifier serves across every connect, loss and reconnect.
#include "ui/rtfeednotifier.h"

#include "platform/rtfeed/rtservice.h"

#include <QSocketNotifier>

RTFeedNotifier::RTFeedNotifier()
    : notifier_(std::make_unique<QSocketNotifier>(RTServiceEventFd(), QSocketNotifier::Read)) {
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] { RTServiceDispatch(); });
}

RTFeedNotifier::~RTFeedNotifier() = default;
