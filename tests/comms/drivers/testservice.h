// The test service driver "TESTSERVICE": its conversation is a function the
// test hands it, which talks to the library's filter and line as a real
// driver would and records what came back.
#pragma once

#include "comms/exports.h"
#include "platform/base/export.h"

namespace lltest {

using TestConversation = void (*)(CommMessageCallback filter, ServiceReadFunction read, ServiceWriteFunction write);

}  // namespace lltest

// Sets the conversation (dlsym "TestServiceSetConversation").
extern "C" LL_EXPORT void TestServiceSetConversation(lltest::TestConversation conversation);
// The read-ahead the library gave with its read function, or null (dlsym "TestServiceReadAhead").
extern "C" LL_EXPORT ServiceReadAhead* TestServiceReadAhead();
