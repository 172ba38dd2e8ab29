// The client's one session with the feed: the link, the log-in, the
// reconnects after a loss, and the registry of the open objects (tickers,
// histories, headline lists, articles) by handle. It runs on the program's
// thread only. Frames are handled as they are read, also while a request
// waits for its reply, so notifications may run inside any call that waits;
// every handler finds its object again by handle after each notification,
// since a notification may close or delete it.
#pragma once

#include "platform/rtfeed/internal/protocol.h"
#include "platform/rtfeed/rtservice.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ll::feed {

// A byte link to a feed: a socket to the feed server, or the in-process feed.
class Link {
public:
    virtual ~Link() = default;
    // Readable while bytes wait.
    virtual int Fd() const = 0;
    // False once the link is lost.
    virtual bool Send(const uint8_t* data, std::size_t size) = 0;
    // Copies up to `room` bytes of what has arrived into `into`, without
    // waiting: the number copied, 0 when nothing waits, -1 once the link is
    // lost (after everything that arrived before the loss was taken).
    virtual std::ptrdiff_t Receive(uint8_t* into, std::size_t room) = 0;
};

// The in-process feed's way in: while set, the session links to it instead
// of the feed server.
void SetInProcessLink(std::function<std::unique_ptr<Link>()> open);

enum class Kind : uint8_t { None, Ticker, Historical, News, Article };

class Session {
public:
    static Session& Get() {
        static Session* session = new Session;  // never destroyed: tickers may outlive static destruction
        return *session;
    }

    int Connect(int kind);
    void Disconnect();
    int Status() const { return status_; }
    bool Connected() const { return status_ == RTSTATUS_CONNECTED; }
    const std::string& ServerName() const { return serverName_; }
    int Limit() const { return limit_; }
    void SetErrorProc(RTErrorNotifyProc procedure, void* context);
    int EventFd();
    void Dispatch();

    // A handle for a new object; 0 when no more can be registered.
    uint32_t Register(Kind kind, void* object);
    void Unregister(uint32_t handle);
    // The object registered under the handle, or null.
    void* Find(uint32_t handle, Kind kind) {
        const Slot* slot = Lookup(handle);
        return slot && slot->kind == kind ? slot->object : nullptr;
    }

    // Builds a request into a frame and sends it; false when not connected.
    // With `replies`, the handle then awaits that many replies.
    bool Send(const std::function<void(FrameWriter&)>& build, uint32_t handle = 0, int replies = 0);
    // Handles arriving frames until the handle awaits no more replies; false
    // when the connection is lost or the wait runs out first.
    bool AwaitReplies(uint32_t handle);

private:
    struct Slot {  // 16 bytes: every frame looks one up, twice (ahead, to fetch its object, and then)
        void* object = nullptr;
        int awaiting = 0;
        uint16_t generation = 1;
        Kind kind = Kind::None;
    };
    enum class Login { Waiting, Welcomed, Refused };

    Session();
    static constexpr uint32_t kSlotBits = 16;  // a handle: generation above, slot index below
    // Every notice looks its object up, so this is inline.
    Slot* Lookup(uint32_t handle) {
        const uint32_t index = handle & ((1u << kSlotBits) - 1);
        if (index == 0 || index >= slots_.size()) return nullptr;
        Slot& slot = slots_[index];
        return slot.kind != Kind::None && slot.generation == handle >> kSlotBits ? &slot : nullptr;
    }
    bool Establish();
    std::unique_ptr<Link> OpenLink();
    void CloseLink();
    void Resubscribe();
    void Pump();
    void Process();
    // Trades and bid/ask pairs go round every subscribed symbol, so each
    // frame's object is cold by the time its frame comes, and so is its
    // slot; asking for them some frames ahead hides that wait behind the
    // frames in hand: the slots of the next 16 or so frames, then the
    // objects of the next eight, whose slots have come by then. Gives each
    // frame's handle from `ahead` up to `bytes` past the frame in hand to
    // `fetch`; the next frame not given.
    template <class Fetch>
    std::size_t PrefetchAhead(std::size_t ahead, std::size_t bytes, const Fetch& fetch) {
        const std::size_t until = std::min(inSize_, consumed_ + bytes);
        while (ahead < until) {
            const std::size_t size = FrameSize(in_.get() + ahead, inSize_ - ahead);
            if (size == 0 || size == SIZE_MAX) break;
            fetch(NoticeHandle(in_.get() + ahead, size));
            ahead += size;
        }
        return ahead;
    }
    void Handle(const Notice& notice);
    void Lost();
    void Retry();
    void ArmTimer(int ms);
    int Notify(int32_t code, const std::string& text);
    bool WaitFor(const std::function<bool()>& done, int timeoutMs);

    int status_ = RTSTATUS_DISCONNECTED;
    int kind_ = RTKIND_QUOTES;
    bool wanted_ = false;  // connected, or to be connected again after a loss
    bool outageReported_ = false;
    int retryMs_ = 0;
    std::string serverName_;
    int limit_ = 0;
    Login login_ = Login::Waiting;
    int32_t refusedCode_ = 0;
    std::string refusedText_;
    RTErrorNotifyProc procedure_ = nullptr;
    void* context_ = nullptr;

    std::unique_ptr<Link> link_;
    int epoll_ = -1;
    int timer_ = -1;
    std::unique_ptr<uint8_t[]> in_;  // bytes read, not yet handled from consumed_ on
    std::size_t inSize_ = 0, inCapacity_ = 0, consumed_ = 0;
    int depth_ = 0;                             // frame handling nested in a wait
    std::vector<std::vector<uint8_t>> frames_;  // each depth's frame in hand
    std::vector<uint8_t> out_;
    std::vector<Slot> slots_;
};

}  // namespace ll::feed
