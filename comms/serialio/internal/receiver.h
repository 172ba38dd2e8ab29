// The receiving side of a serial line: a thread of its own drains the
// terminal into a ring buffer as bytes arrive, as a port's receive interrupt
// would, so reading the kernel's terminal runs beside whoever takes the
// bytes. One thread fills, one takes; the hang-up the thread saw shows once
// every byte that came before it has been taken.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>

namespace ll {

class Receiver {
public:
    Receiver() = default;
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() { stop(); }

    // Starts draining the descriptor; false when no thread could be started.
    bool start(int fd);
    // Stops and joins the thread and drops what it received.
    void stop();

    // Up to count received bytes, raw; waits up to `waitMs` when none are
    // there. 0 when none came; -1 once the line has hung up and all is taken.
    int take(unsigned char* out, std::size_t count, int waitMs);

private:
    void run(int fd);
    // Room left in the ring; waits while it is full.
    std::size_t room();

    static constexpr std::size_t kRing = 1 << 16;
    std::unique_ptr<unsigned char[]> ring_;
    std::atomic<std::size_t> head_{0}, tail_{0};  // bytes ever received and taken
    std::atomic<bool> ended_{false}, stopping_{false};
    std::mutex mutex_;
    std::condition_variable arrived_, taken_;
    int wake_ = -1;  // an eventfd that ends the thread's poll
    std::thread thread_;
};

}  // namespace ll
