// Texts as the code carries them: 32-bit handles of a text in the data area
// (kDataHandle and its byte offset) or of a text a ticker owns (kOwnedText
// and a place in a small table, emptied at each bind); 0 is the null text.
#pragma once

#include "rules/internal/machine.h"

namespace ll::rules {

inline constexpr uint32_t kOwnedText = 0x60000000u;

// The text of a handle; null for the null text or a handle that names none.
const char* TextOf(const Machine& machine, uint32_t handle);
// The handle of a text that stays valid while its ticker is held; 0 for null.
uint32_t OwnedTextHandle(const char* text);
void ForgetOwnedTexts();

}  // namespace ll::rules
