// The master list a closing ticker writes its record to.
#pragma once

#include <functional>

class MasterList;

namespace ll {

// Calls write with the read/write master list of the first equity
// directory: the thread's session's when one is open, else one opened for
// the call. False, without calling it, when the list cannot be opened.
bool WithWritableMasterList(const std::function<void(MasterList&)>& write);

}  // namespace ll
