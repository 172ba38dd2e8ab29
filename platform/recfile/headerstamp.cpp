// Headers kept against the look at their file's path.
#include "platform/recfile/internal/headerstamp.h"

#include <ctime>

namespace ll::recfile {
namespace {

// Longer than any step of file times and the lag of the coarse clock.
constexpr int64_t kSettledNs = 3'000'000'000;

}  // namespace

int64_t RealNowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

bool SettledBefore(const FileLook& look, int64_t at) {
    return look.changed >= 0 && look.changed < at - kSettledNs && look.modified < at - kSettledNs;
}

bool HeaderStamp::read(const FileLock& lock, HeaderReading& now) const {
    now.look = lock.look();  // before the read: a write after it shows in the next look
    if (trusted_ && now.look == look_) {
        now.header = header_;
        now.readAt = -1;
        return true;
    }
    now.readAt = RealNowNs();
    if (lock.readHeader(now.header)) return true;
    now.header = {};
    return false;
}

void HeaderStamp::keep(const HeaderReading& now) {
    if (now.readAt < 0) return;  // the stamp's own
    header_ = now.header;
    look_ = now.look;
    trusted_ = SettledBefore(look_, now.readAt);
}

}  // namespace ll::recfile
