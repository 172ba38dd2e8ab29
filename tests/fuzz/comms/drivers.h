// Feeding a service driver the bytes of a fuzz input as the service's side
// of a conversation, with a host that records what it is given: the first
// byte chooses what the host asks for (fundamentals by source, option
// chains, news), so every mode of the driver can be reached.
#pragma once

#include "comms/exports.h"

#include <cstddef>
#include <cstdint>

namespace lltest {

// Runs one conversation of the driver whose entries are given; aborts when a
// record the host got holds a text that runs past its field.
void FuzzConversation(SrvcSetServiceIOProc setServiceIO, SrvcSetReadAheadProc setReadAhead,
                      SrvcStartTranslationProc startTranslation, const uint8_t* data, std::size_t size);

}  // namespace lltest
