// The session. Its event descriptor is an epoll set holding the link (when
// there is one) and a timer for the next reconnect attempt, so the program
// watches one descriptor for the whole life of the process. A lost link is
// retried after a quarter of a second, then after twice as long each time
// up to two seconds, for as long as the error procedure does not answer 0.
#include "platform/rtfeed/internal/session.h"

#include "platform/rtfeed/internal/dispatch.h"
#include "platform/rtfeed/internal/serverlink.h"
#include "platform/rtfeed/internal/settings.h"
#include "platform/rtfeed/rtticker.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace ll::feed {
namespace {

constexpr int kLoginWaitMs = 5000, kReplyWaitMs = 10000;
constexpr int kFirstRetryMs = 250, kLastRetryMs = 2000;
constexpr int kLoginTries = 5;                  // log-ins retried at the error procedure's word
constexpr std::size_t kPrefetchBytes = 8 * 25;  // about eight trades ahead

const char kLostText[] = "The connection to the feed server was lost.";
const char kUnreachableText[] = "The feed server cannot be reached.";
const char kRestoredText[] = "The connection to the feed server is restored.";
const char kForeignText[] = "The feed server's socket belongs to another user.";

std::function<std::unique_ptr<Link>()>& InProcessOpener() {
    static std::function<std::unique_ptr<Link>()> open;
    return open;
}

}  // namespace

void SetInProcessLink(std::function<std::unique_ptr<Link>()> open) { InProcessOpener() = std::move(open); }

Session::Session() : slots_(1) {}  // slot 0 is never handed out: handle 0 means none

int Session::EventFd() {
    if (epoll_ < 0) {
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = timer_;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, timer_, &event);
    }
    return epoll_;
}

void Session::SetErrorProc(RTErrorNotifyProc procedure, void* context) {
    procedure_ = procedure;
    context_ = context;
}

int Session::Notify(int32_t code, const std::string& text) {
    if (procedure_) return procedure_(context_, code, text.c_str(), 0, 0);
    return code == RTERR_LOGIN_REFUSED || code == RTERR_SERVER_UNUSABLE ? 0 : 2;
}

// --- objects ------------------------------------------------------------

uint32_t Session::Register(Kind kind, void* object) {
    std::size_t index = 1;
    while (index < slots_.size() && slots_[index].kind != Kind::None) ++index;
    if (index >= (1u << kSlotBits)) return 0;
    if (index == slots_.size()) slots_.emplace_back();
    Slot& slot = slots_[index];
    slot.kind = kind;
    slot.object = object;
    slot.awaiting = 0;
    return (static_cast<uint32_t>(slot.generation) << kSlotBits) | static_cast<uint32_t>(index);
}

void Session::Unregister(uint32_t handle) {
    if (Slot* slot = Lookup(handle)) {
        slot->kind = Kind::None;
        slot->object = nullptr;
        slot->generation = static_cast<uint16_t>(slot->generation + 1 ? slot->generation + 1 : 1);
    }
}

bool Session::Send(const std::function<void(FrameWriter&)>& build, uint32_t handle, int replies) {
    if (!link_ || status_ < RTSTATUS_SUBSCRIBING) return false;
    out_.clear();
    FrameWriter writer(out_);
    build(writer);
    if (!link_->Send(out_.data(), out_.size())) {
        Lost();
        return false;
    }
    if (Slot* slot = Lookup(handle)) slot->awaiting += replies;
    return true;
}

bool Session::AwaitReplies(uint32_t handle) {
    return WaitFor(
        [&] {
            const Slot* slot = Lookup(handle);
            return !slot || slot->awaiting <= 0;
        },
        kReplyWaitMs);
}

// --- connecting -----------------------------------------------------------

int Session::Connect(int kind) {
    if (Connected()) return 1;
    EventFd();
    kind_ = kind;
    wanted_ = true;
    ArmTimer(0);
    if (Establish()) return 1;
    wanted_ = false;
    status_ = RTSTATUS_DISCONNECTED;
    return 0;
}

std::unique_ptr<Link> Session::OpenLink() {
    if (InProcessOpener()) return InProcessOpener()();
    LinkProblem problem;
    std::unique_ptr<Link> link = ConnectToServer(problem);
    if (problem == LinkProblem::Foreign) Notify(RTERR_SERVER_UNUSABLE, kForeignText);
    return link;
}

// One log-in, repeated while the error procedure asks to try a refused one
// again. Leaves the link open and the subscriptions renewed on success.
bool Session::Establish() {
    for (int attempt = 0; attempt < kLoginTries; ++attempt) {
        status_ = RTSTATUS_REACHING;
        login_ = Login::Waiting;
        link_ = OpenLink();
        if (!link_) return false;
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = link_->Fd();
        epoll_ctl(epoll_, EPOLL_CTL_ADD, link_->Fd(), &event);
        status_ = RTSTATUS_LOGGING_IN;
        out_.clear();
        FrameWriter(out_).Hello(kind_, ReadFeedSettings().user);
        if (link_->Send(out_.data(), out_.size()))
            WaitFor([&] { return login_ != Login::Waiting || !link_; }, kLoginWaitMs);
        if (login_ == Login::Welcomed && link_) {
            status_ = RTSTATUS_SUBSCRIBING;
            Resubscribe();
            if (!link_) return false;
            status_ = RTSTATUS_CONNECTED;
            return true;
        }
        CloseLink();
        if (login_ != Login::Refused) return false;
        const int answer = Notify(refusedCode_, refusedText_);
        if (refusedCode_ != RTERR_LOGIN_REFUSED || answer != 1 || !wanted_) return false;
    }
    return false;
}

void Session::Resubscribe() {
    out_.clear();
    FrameWriter writer(out_);
    for (Slot& slot : slots_)
        if (slot.kind != Kind::None) slot.awaiting = FeedDispatch::Resubscribe(slot.kind, slot.object, writer);
    if (!out_.empty() && !link_->Send(out_.data(), out_.size())) Lost();
}

void Session::CloseLink() {
    if (link_) {
        epoll_ctl(epoll_, EPOLL_CTL_DEL, link_->Fd(), nullptr);
        link_.reset();
    }
    inSize_ = consumed_ = 0;
    for (Slot& slot : slots_) slot.awaiting = 0;
}

void Session::Disconnect() {
    wanted_ = false;
    ArmTimer(0);
    if (link_) {
        status_ = RTSTATUS_SIGNING_OFF;
        out_.clear();
        FrameWriter(out_).Bare(BYE);
        link_->Send(out_.data(), out_.size());
        status_ = RTSTATUS_CLOSING;
        CloseLink();
    }
    status_ = RTSTATUS_DISCONNECTED;
    serverName_.clear();
}

void Session::Lost() {
    const bool wasServing = status_ >= RTSTATUS_SUBSCRIBING;
    CloseLink();
    if (!wasServing) return;  // a log-in under way sees the link gone and fails by itself
    serverName_.clear();
    if (!wanted_) {
        status_ = RTSTATUS_DISCONNECTED;
        return;
    }
    status_ = RTSTATUS_REACHING;
    if (Notify(RTERR_CONNECTION_LOST, kLostText) == 0 || !wanted_) {
        wanted_ = false;
        status_ = RTSTATUS_DISCONNECTED;
        return;
    }
    outageReported_ = false;
    retryMs_ = kFirstRetryMs;
    ArmTimer(retryMs_);
}

void Session::Retry() {
    if (!wanted_ || link_) return;
    if (Establish()) {
        Notify(RTERR_RECONNECTED, kRestoredText);
        return;
    }
    if (!wanted_ || login_ == Login::Refused) {  // a refused log-in the procedure let go
        wanted_ = false;
        status_ = RTSTATUS_DISCONNECTED;
        return;
    }
    status_ = RTSTATUS_REACHING;
    if (!outageReported_) {
        outageReported_ = true;
        if (Notify(RTERR_UNREACHABLE, kUnreachableText) == 0 || !wanted_) {
            wanted_ = false;
            status_ = RTSTATUS_DISCONNECTED;
            return;
        }
    }
    retryMs_ = std::min(retryMs_ * 2, kLastRetryMs);
    ArmTimer(retryMs_);
}

void Session::ArmTimer(int ms) {
    itimerspec when{};
    when.it_value.tv_sec = ms / 1000;
    when.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    timerfd_settime(timer_, 0, &when, nullptr);
}

// --- receiving --------------------------------------------------------------

void Session::Dispatch() {
    EventFd();
    uint64_t expirations = 0;
    if (read(timer_, &expirations, sizeof expirations) == sizeof expirations) Retry();
    if (link_) Pump();
}

bool Session::WaitFor(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        Process();
        if (done()) return true;
        if (!link_) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{link_->Fd(), POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) > 0) Pump();
    }
}

// Reads everything waiting, then handles the whole frames among it.
void Session::Pump() {
    bool lost = false;
    while (link_) {
        if (inCapacity_ - inSize_ < kClientReadRoom) {  // make room: move what is left to the front, or grow
            const std::size_t keep = inSize_ - consumed_;
            if (keep + kClientReadRoom > inCapacity_) {
                const std::size_t capacity = 2 * (keep + kClientReadRoom);
                std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
                if (keep) std::memcpy(grown.get(), in_.get() + consumed_, keep);
                in_ = std::move(grown);
                inCapacity_ = capacity;
            } else if (keep) {
                std::memmove(in_.get(), in_.get() + consumed_, keep);
            }
            inSize_ = keep;
            consumed_ = 0;
        }
        const std::ptrdiff_t got = link_->Receive(in_.get() + inSize_, inCapacity_ - inSize_);
        if (got <= 0) {
            lost = got < 0;
            break;
        }
        inSize_ += static_cast<std::size_t>(got);
        if (inSize_ - consumed_ >= kClientReadRoom) break;  // handle this much before reading on
    }
    Process();
    if (lost && link_) Lost();
}

void Session::Process() {
    if (static_cast<std::size_t>(depth_) >= frames_.size()) frames_.resize(depth_ + 1);
    ++depth_;
    std::size_t ahead = consumed_;      // the next frame whose object is to be fetched into the cache
    std::size_t slotAhead = consumed_;  // the next frame whose slot is to be fetched
    Notice notice;                      // each decode sets the fields of its type, and only those are read
    while (link_ && consumed_ < inSize_) {
        const uint8_t* frame = in_.get() + consumed_;
        const std::size_t size = FrameSize(frame, inSize_ - consumed_);
        if (size == 0) break;
        if (ahead < consumed_ || ahead > inSize_) ahead = slotAhead = consumed_;  // a nested wait handled frames
        if (slotAhead < ahead || slotAhead > inSize_) slotAhead = ahead;
        slotAhead = PrefetchAhead(slotAhead, 2 * kPrefetchBytes, [&](uint32_t handle) {
            if (const uint32_t index = handle & ((1u << kSlotBits) - 1); index < slots_.size())
                __builtin_prefetch(&slots_[index]);
        });
        ahead = PrefetchAhead(ahead, kPrefetchBytes, [&](uint32_t handle) {
            if (const Slot* slot = Lookup(handle)) FeedDispatch::Prefetch(slot->kind, slot->object);
        });
        if (IsTickFrame(frame, size)) {  // the bulk of the feed, decoded on the way
            consumed_ += size;
            const uint32_t handle = NoticeHandle(frame, size);
            if (const Slot* slot = Lookup(handle); slot && slot->kind == Kind::Ticker)
                FeedDispatch::Tick(static_cast<RTTicker*>(slot->object), handle, TickOf(frame));
            continue;
        }
        if (IsBidAskFrame(frame, size)) {
            consumed_ += size;
            if (const Slot* slot = Lookup(NoticeHandle(frame, size)); slot && slot->kind == Kind::Ticker)
                static_cast<RTTicker*>(slot->object)->OnBidAsk(BidAskOf(frame));
            continue;
        }
        // A notice that points into its frame is decoded from a copy: a
        // notification may wait for the feed, which reads on into the input
        // and may move it. The others hold their fields and decode in place.
        if (size != SIZE_MAX && NoticePointsIntoFrame(frame[2])) {
            frames_[depth_ - 1].assign(frame, frame + size);
            frame = frames_[depth_ - 1].data();
        }
        if (size == SIZE_MAX || !DecodeNotice(frame, size, notice)) {
            Lost();  // a server that sends what cannot be read is a lost one
            break;
        }
        consumed_ += size;
        Handle(notice);
    }
    --depth_;
}

void Session::Handle(const Notice& notice) {
    switch (notice.type) {
    case WELCOME:
        if (login_ != Login::Waiting) return;
        login_ = Login::Welcomed;
        serverName_ = std::string(notice.text);
        limit_ = notice.code;
        return;
    case REFUSED:
        login_ = Login::Refused;
        refusedCode_ = notice.code;
        refusedText_ = std::string(notice.text);
        return;
    case METRICS:
        limit_ = notice.code;
        return;
    case HEARTBEAT:
        for (std::size_t i = 1; i < slots_.size(); ++i)  // a heartbeat may close objects: read each slot afresh
            if (slots_[i].kind != Kind::None) FeedDispatch::Heartbeat(slots_[i].kind, slots_[i].object);
        return;
    default:
        break;
    }
    Slot* slot = Lookup(notice.handle);
    if (!slot) return;  // an object closed since it asked
    if (notice.type == REPLY && slot->awaiting > 0) --slot->awaiting;
    FeedDispatch::Deliver(slot->kind, slot->object, notice);
}

}  // namespace ll::feed
