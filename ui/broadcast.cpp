// Broadcast delivery: the notifier fires when datagrams wait on the socket;
// each one is taken without blocking and handed to the listeners.
#include "ui/broadcast.h"

#include "platform/suiteio/message.h"

#include <QSocketNotifier>

TOVMessageNotifier::TOVMessageNotifier() {
    int fd = TOV_MessageSocket();
    if (fd < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { deliverPending(); });
}

TOVMessageNotifier::~TOVMessageNotifier() = default;

void TOVMessageNotifier::deliverPending() {
    unsigned kind = 0;
    intptr_t lParam = 0;
    while (TOV_ReceiveMessage(&kind, &lParam))
        for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](kind, lParam);
}
