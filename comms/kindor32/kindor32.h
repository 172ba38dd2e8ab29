// kindor32, the file I/O driver: the "line" is a file read from its start,
// so a recorded conversation with a data service can be replayed through the
// communications library; what is written is accepted and dropped. At most
// one file is open; errors are POSIX numbers, kept until GetErrorNo.
#pragma once

#include "comms/exports.h"
#include "platform/base/export.h"

#define KINDOR32_API LL_EXPORT

extern "C" {

// Opens the file read-only: its descriptor, or -1 with the system's error;
// -1 and error 16 while a file is open.
KINDOR32_API int Open(const char* name) __asm__(LL_NAME_Open);
// Closes the open file, if any; 1.
KINDOR32_API int Close() __asm__(LL_NAME_Close);
// Up to count bytes (bit 7 cleared in seven-bit mode, the default); -1 when
// no file is open, and -1 with error 19 at the end of the file or on a read
// error.
KINDOR32_API int Read(char* buffer, int count) __asm__(LL_NAME_Read);
// Drops the bytes; count.
KINDOR32_API int Write(const char* bytes, int count) __asm__(LL_NAME_Write);
// 1 without a file whatever the code; 1 and 2 nothing, 3 seven-bit, 4
// eight-bit, 5 back to the start (-1 when that fails): 1; others -1, error 22.
KINDOR32_API int IOCTL(int code, const char* text) __asm__(LL_NAME_IOCTL);
// The last error, cleared.
KINDOR32_API int GetErrorNo() __asm__(LL_NAME_GetErrorNo);
// The "File Setup" dialog: the file's name into [kindor32] "filename" of the
// communications settings; 1 when closed with OK.
KINDOR32_API int Setup(HWND owner, int, int) __asm__(LL_NAME_Setup);

}
