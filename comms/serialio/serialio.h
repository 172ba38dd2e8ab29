// serialio, the serial-line I/O driver: a terminal device (a serial port or a
// pseudo-terminal) opened raw, without becoming the caller's controlling
// terminal. Reads come from a buffer and wait at most about a millisecond for
// the line; errors are POSIX numbers, kept until GetErrorNo.
//
// Its entries (comms/iodriver/entries.h) answer:
// - Open(text): opens "path" or "path:speed" (bits per second) raw,
//   seven-bit: the descriptor, or -1 with the system's error (22 for an
//   unknown speed, 25 for a file that is no terminal, 16 while a line is
//   open).
// - Close(): closes the line, if any; 1.
// - Read(buffer, count): up to count bytes of what has come (bit 7 cleared in
//   seven-bit mode); 0 with error 0 when nothing came within the wait; -1 with
//   error 5 once the far end has hung up; -1 when no line is open.
// - Write(bytes, count): the bytes written; fewer, with the error, when the
//   line fails.
// - IOCTL(code, text): 1 writes the text and a carriage return (a modem
//   command), 3 seven-bit line, 4 eight-bit line: 1, or -1 with the error;
//   other codes -1 and error 22; -1 and error 19 without a line.
// - GetErrorNo(): the last error, cleared.
#pragma once

#include "comms/iodriver/entries.h"
