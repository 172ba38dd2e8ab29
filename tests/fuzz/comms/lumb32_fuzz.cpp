// The Interactive Data driver fed any bytes as the service: the receive
// machine, unpacking and the records of every packet type.
#include "comms/lumb32/lumb32.h"
#include "tests/fuzz/comms/drivers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lltest::FuzzConversation(SrvcSetServiceIO, SrvcSetReadAhead, SrvcStartTranslation, data, size);
    return 0;
}
