// The receive thread and its ring. Positions only grow, so head - tail is
// what waits to be taken; the thread publishes bytes with a release store,
// the taker reads them after an acquire load. Both sides sleep only under
// the mutex with a predicate, so no wake-up is lost, and the taker spins a
// little before it sleeps.
#include "comms/serialio/internal/receiver.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace ll {

namespace {

// About the gap between two bursts of a fast line; an idle wait spends a
// twentieth of its time spinning.
constexpr auto kSpin = std::chrono::microseconds(50);

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

bool Receiver::start(int fd) {
    stop();
    ring_ = std::make_unique<unsigned char[]>(kRing);
    head_ = tail_ = 0;
    ended_ = stopping_ = false;
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) return false;
    try {
        thread_ = std::thread([this, fd] { run(fd); });
    } catch (const std::system_error&) {
        close(wake_);
        wake_ = -1;
        return false;
    }
    return true;
}

void Receiver::stop() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            stopping_ = true;
        }
        taken_.notify_all();
        const uint64_t one = 1;
        (void)!write(wake_, &one, sizeof one);
        thread_.join();
    }
    if (wake_ >= 0) close(wake_);
    wake_ = -1;
    head_ = tail_ = 0;
}

std::size_t Receiver::room() {
    std::unique_lock<std::mutex> hold(mutex_);
    taken_.wait(hold, [this] { return stopping_ || head_ - tail_ < kRing; });
    return stopping_ ? 0 : kRing - (head_ - tail_);
}

void Receiver::run(int fd) {
    for (;;) {
        const std::size_t free = room();
        if (free == 0) return;
        pollfd p[2] = {{fd, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (poll(p, 2, -1) < 0 && errno != EINTR) break;
        if (p[1].revents) return;
        if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t at = head % kRing;
        const ssize_t n = read(fd, ring_.get() + at, std::min(free, kRing - at));
        if (n > 0) {
            {
                std::lock_guard<std::mutex> hold(mutex_);
                head_.store(head + static_cast<std::size_t>(n), std::memory_order_release);
            }
            arrived_.notify_one();
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Nothing to read though poll said so, with a hang-up: the far end is gone.
        if (n < 0 || (p[0].revents & (POLLHUP | POLLERR))) break;
    }
    {
        std::lock_guard<std::mutex> hold(mutex_);
        ended_ = true;
    }
    arrived_.notify_one();
}

int Receiver::take(unsigned char* out, std::size_t count, int waitMs) {
    std::size_t tail = tail_.load(std::memory_order_relaxed);
    std::size_t head = head_.load(std::memory_order_acquire);
    // Bytes flow in bursts a few microseconds apart: a short spin catches the
    // next one without a sleep and a wake-up on each side.
    const auto until = std::chrono::steady_clock::now() + kSpin;
    while (head == tail && !ended_ && std::chrono::steady_clock::now() < until) {
        Pause();
        head = head_.load(std::memory_order_acquire);
    }
    if (head == tail) {
        std::unique_lock<std::mutex> hold(mutex_);
        arrived_.wait_for(hold, std::chrono::milliseconds(waitMs), [&] { return head_ != tail || ended_; });
        head = head_.load(std::memory_order_acquire);
        if (head == tail) return ended_ ? -1 : 0;
    }
    std::size_t n = std::min(count, head - tail);
    const std::size_t at = tail % kRing, first = std::min(n, kRing - at);
    std::memcpy(out, ring_.get() + at, first);
    std::memcpy(out + first, ring_.get(), n - first);
    {
        std::lock_guard<std::mutex> hold(mutex_);
        tail_.store(tail + n, std::memory_order_release);
    }
    taken_.notify_one();
    return static_cast<int>(n);
}

}  // namespace ll
