// What the headless dialog host showed: the texts of its message boxes.
#pragma once

#include "platform/winmsg/dialoghost.h"

#include <string>
#include <vector>

namespace lltest {

// The texts of the message boxes shown since the last take, in order.
inline std::vector<std::string> HeadlessTexts() {
    std::vector<std::string> texts;
    for (const HeadlessMessage& m : TakeHeadlessMessages()) texts.push_back(m.text);
    return texts;
}

}  // namespace lltest
