// kindor32, the file I/O driver: the "line" is a file read from its start,
// so a recorded conversation with a data service can be replayed through the
// communications library; what is written is accepted and dropped. At most
// one file is open; errors are POSIX numbers, kept until GetErrorNo.
//
// Its entries (comms/iodriver/entries.h) answer:
// - Open(name): opens the file read-only: its descriptor, or -1 with the
//   system's error; -1 and error 16 while a file is open.
// - Close(): closes the open file, if any; 1.
// - Read(buffer, count): up to count bytes (bit 7 cleared in seven-bit mode,
//   the default); -1 when no file is open, and -1 with error 19 at the end of
//   the file or on a read error.
// - Write(bytes, count): drops the bytes; count.
// - IOCTL(code, text): 1 without a file whatever the code; 1 and 2 nothing,
//   3 seven-bit, 4 eight-bit, 5 back to the start (-1 when that fails): 1;
//   others -1, error 22.
// - GetErrorNo(): the last error, cleared.
#pragma once

#include "comms/iodriver/entries.h"

#define KINDOR32_API LL_EXPORT

extern "C" {

// The "File Setup" dialog: the file's name into [kindor32] "filename" of the
// communications settings; 1 when closed with OK.
KINDOR32_API int Setup(HWND owner, int, int) __asm__(LL_NAME_Setup);
}

// The "File Setup" dialog's controls.
enum FileSetupControl : int { IDC_FILESETUP_HELP = 9, IDC_FILESETUP_NAME = 1000 };
