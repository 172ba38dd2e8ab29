// serialio, the serial-line I/O driver: a terminal device (a serial port or a
// pseudo-terminal) opened raw, without becoming the caller's controlling
// terminal. Reads come from a buffer and wait at most about a millisecond for
// the line; errors are POSIX numbers, kept until GetErrorNo.
#pragma once

#include "comms/exports.h"
#include "platform/base/export.h"

#define SERIALIO_API LL_EXPORT

extern "C" {

// Opens "path" or "path:speed" (bits per second) raw, seven-bit: the
// descriptor, or -1 with the system's error (22 for an unknown speed, 25 for
// a file that is no terminal, 16 while a line is open).
SERIALIO_API int Open(const char* text) __asm__(LL_NAME_Open);
// Closes the line, if any; 1.
SERIALIO_API int Close() __asm__(LL_NAME_Close);
// Up to count bytes of what has come (bit 7 cleared in seven-bit mode); 0
// with error 0 when nothing came within the wait; -1 with error 5 once the
// far end has hung up; -1 when no line is open.
SERIALIO_API int Read(char* buffer, int count) __asm__(LL_NAME_Read);
// The bytes written; fewer, with the error, when the line fails.
SERIALIO_API int Write(const char* bytes, int count) __asm__(LL_NAME_Write);
// 1 writes the text and a carriage return (a modem command), 3 seven-bit
// line, 4 eight-bit line: 1, or -1 with the error; other codes -1 and error
// 22; -1 and error 19 without a line.
SERIALIO_API int IOCTL(int code, const char* text) __asm__(LL_NAME_IOCTL);
// The last error, cleared.
SERIALIO_API int GetErrorNo() __asm__(LL_NAME_GetErrorNo);

}
