// The Dial/Data driver fed any bytes as the service: every line kind in every
// mode, blocks and their checksums, headlines and article files.
#include "comms/vard32/vard32.h"
#include "tests/fuzz/comms/drivers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lltest::FuzzConversation(SrvcSetServiceIO, SrvcSetReadAhead, SrvcStartTranslation, data, size);
    return 0;
}
