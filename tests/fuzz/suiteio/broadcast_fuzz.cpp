// Feeds arbitrary bytes to the broadcast as a received datagram: a datagram
// the decoder takes must encode back to the same bytes, and sent to this
// process's own socket it must come out of the receive call with the same
// kind and text, while one the decoder refuses never does.
#include "platform/suiteio/internal/endpoint.h"
#include "platform/suiteio/internal/wire.h"
#include "platform/suiteio/message.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lltest::FuzzHome();
    if (TOV_MessageSocket() < 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ll::suiteio::WireMessage message;
    const bool wellFormed = ll::suiteio::decodeMessage(data, size, message);
    if (wellFormed) {
        unsigned char again[ll::suiteio::kWireMaxSize];
        const std::size_t length = ll::suiteio::encodeMessage(message.kind, message.text, again);
        if (length != size || std::memcmp(again, data, size) != 0) std::abort();
    }
    const ll::suiteio::Endpoint self = ll::suiteio::ownEndpoint();
    sockaddr_un address;
    socklen_t addressLength;
    if (size > 4096 || !ll::suiteio::socketAddress(self.folder + "/" + self.name, address, addressLength)) return 0;
    if (sendto(self.fd, data, size, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address), addressLength) !=
        static_cast<ssize_t>(size))
        return 0;
    unsigned kind = 0;
    intptr_t handle = 0;
    const int received = TOV_ReceiveMessage(&kind, &handle);
    if (received != (wellFormed ? 1 : 0)) std::abort();
    if (!received) return 0;
    char text[TOV_MESSAGE_TEXT_MAX + 1];
    const int length = GetMessageData(handle, text, sizeof text);
    if (kind != static_cast<unsigned>(message.kind) || static_cast<std::size_t>(length) != message.length ||
        std::memcmp(text, message.text, message.length) != 0 || !IsMessageMine(handle))
        std::abort();
    return 0;
}
