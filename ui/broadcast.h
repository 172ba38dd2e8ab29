// The suite's broadcast message on a Qt program's own thread: a socket
// notifier over the process's broadcast socket turns every pending datagram
// into one call of each listener, in arrival order, from the event loop.
#pragma once

#include "ui/api.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

class TOVUI_API TOVMessageNotifier {
public:
    // kind is the message's TOVMessageKind; lParam is the handle for
    // IsMessageMine and GetMessageData.
    using Listener = std::function<void(unsigned kind, intptr_t lParam)>;

    // Binds the broadcast socket (TOV_MessageSocket) when it is not yet
    // bound. Needs the QApplication.
    TOVMessageNotifier();
    ~TOVMessageNotifier();

    // False when the socket could not be bound: no message will arrive.
    bool listening() const { return notifier_ != nullptr; }
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // Delivers every pending message now; the notifier calls it on its own.
    void deliverPending();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<Listener> listeners_;
};
