// The service-driver entries both drivers export alike (SrvcSetServiceIO,
// SrvcSetReadAhead, SrvcCheckEntitlementFor, SrvcSetup); each driver compiles entries.cpp in and
// names its settings section and set-up caption here.
#pragma once

#include "comms/exports.h"
#include "platform/base/export.h"

struct ServiceDriverName {
    const char* section;  // of sendar.ini: "VARD32", "LUMB32"
    const char* caption;  // of the set-up dialog
};
extern const ServiceDriverName kServiceDriverName;

extern "C" {

// Keeps the library's read and write functions; 1.
LL_EXPORT int SrvcSetServiceIO(ServiceReadFunction read, ServiceWriteFunction write) __asm__(LL_NAME_SrvcSetServiceIO);
// Keeps the read function's read-ahead (comms/exports.h); 1.
LL_EXPORT int SrvcSetReadAhead(ServiceReadAhead* ahead) __asm__(LL_NAME_SrvcSetReadAhead);
// 0 for every code until one call with code 255 (low byte), 1 from that call on.
LL_EXPORT int SrvcCheckEntitlementFor(int code) __asm__(LL_NAME_SrvcCheckEntitlementFor);
// The set-up dialog (comms/service/setup.h); 1 on OK.
LL_EXPORT int SrvcSetup(HWND owner, CryptoFunction scramble) __asm__(LL_NAME_SrvcSetup);
}
