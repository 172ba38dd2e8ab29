// The six entries of an I/O driver under the export names the library binds
// (comms/exports.h); each driver compiles in their one definition
// (entries.cpp), and its own header says what they answer.
#pragma once

#include "comms/exports.h"
#include "platform/base/export.h"

extern "C" {

LL_EXPORT int Open(const char* text) __asm__(LL_NAME_Open);
LL_EXPORT int Close() __asm__(LL_NAME_Close);
LL_EXPORT int Read(char* buffer, int count) __asm__(LL_NAME_Read);
LL_EXPORT int Write(const char* bytes, int count) __asm__(LL_NAME_Write);
LL_EXPORT int IOCTL(int code, const char* text) __asm__(LL_NAME_IOCTL);
LL_EXPORT int GetErrorNo() __asm__(LL_NAME_GetErrorNo);
}
