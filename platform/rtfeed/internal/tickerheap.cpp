// Blocks carry their size class (the cache lines they take) in a header of
// their own. Sizes above the largest class come from the C heap with the
// same header, and so does every block under AddressSanitizer, which
// watches only the C heap's. A freed block holds the next free block of its
// class in its first bytes.
#include "platform/rtfeed/internal/tickerheap.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace ll::feed {
namespace {

constexpr std::size_t kHeader = alignof(std::max_align_t);  // keeps the object aligned
constexpr std::size_t kGrain = 64;                          // sizes round up to whole cache lines
constexpr std::size_t kClasses = 16;                        // up to 1 KiB in chunks
constexpr std::size_t kChunk = 64 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPacked = false;
#else
constexpr bool kPacked = true;
#endif
constexpr std::size_t kUnpacked = kClasses + 1;

struct Heap {
    std::mutex lock;
    char* free[kClasses] = {};
    char* next = nullptr;
    std::size_t left = 0;
};

Heap& heap() {
    static Heap* h = new Heap;  // never destroyed: tickers may outlive static destruction
    return *h;
}

}  // namespace

void* TickerAllocate(std::size_t size) noexcept {
    const std::size_t klass = kPacked ? (size + kHeader + kGrain - 1) / kGrain : kUnpacked;
    char* block = nullptr;
    if (klass > kClasses) {
        block = static_cast<char*>(std::calloc(1, size + kHeader));
    } else {
        Heap& h = heap();
        std::lock_guard<std::mutex> hold(h.lock);
        const std::size_t bytes = klass * kGrain;
        if (char*& reuse = h.free[klass - 1]) {
            block = reuse;
            std::memcpy(&reuse, block + kHeader, sizeof reuse);
        } else {
            if (h.left < bytes) {
                h.next = static_cast<char*>(std::aligned_alloc(kGrain, kChunk));
                h.left = h.next ? kChunk : 0;
            }
            if (h.left < bytes) return nullptr;
            block = h.next;
            h.next += bytes;
            h.left -= bytes;
        }
        std::memset(block, 0, bytes);
    }
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = klass;
    return block + kHeader;
}

void TickerFree(void* object) noexcept {
    if (!object) return;
    char* block = static_cast<char*>(object) - kHeader;
    const std::size_t klass = *reinterpret_cast<std::size_t*>(block);
    if (klass > kClasses) {
        std::free(block);
        return;
    }
    Heap& h = heap();
    std::lock_guard<std::mutex> hold(h.lock);
    std::memcpy(block + kHeader, &h.free[klass - 1], sizeof(char*));
    h.free[klass - 1] = block;
}

}  // namespace ll::feed
