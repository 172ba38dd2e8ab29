// tamrix32, the communications library: a host starts a session (the
// settings of "sendar.ini" become global variables, the I/O driver and the
// service driver they name are loaded), connects by running the connect
// script over the I/O driver, hands the line to the service driver for the
// data conversation, disconnects and ends the session. One session at a time,
// on the host's thread; every wait for the line pumps the host's events.
#pragma once

#include "comms/exports.h"
#include "platform/base/export.h"

#define TAMRIX32_API LL_EXPORT

extern "C" {

// 1 when both drivers are loaded; 0 otherwise, after a message to the host
// (none when the service has no [services] entry), with everything released.
TAMRIX32_API int StartSession(CommDataCallback data, CommMessageCallback message) __asm__(LL_NAME_StartSession);
// Releases the drivers, the callbacks and the global variables; 1.
TAMRIX32_API int EndSession() __asm__(LL_NAME_EndSession);
// Runs "tovconn.scr" with the connection dialog over the owner: 1 when its
// result is the success text ("CONNECTED" or %success), else 0.
TAMRIX32_API int Connect(HWND owner) __asm__(LL_NAME_Connect);
// Nonzero: runs "disconct.scr" (1 on success); zero: clears the line's error
// and closes it, returning Close's result. A cancel is ignored from here on.
TAMRIX32_API int Disconnect(int useScript) __asm__(LL_NAME_Disconnect);
// Asks the running connection or conversation to stop, while connecting.
TAMRIX32_API int CancelConnect() __asm__(LL_NAME_CancelConnect);
// Runs the service driver's conversation; 1 when the line did not fail.
TAMRIX32_API int StartServiceConversation() __asm__(LL_NAME_StartServiceConversation);
// The service driver's form of a symbol (comms/records.h SymbolDescription);
// 0 without a service driver.
TAMRIX32_API int TranslateSymbol(char* out, const char* description) __asm__(LL_NAME_TranslateSymbol);
TAMRIX32_API int CheckEntitlementFor(int code) __asm__(LL_NAME_CheckEntitlementFor);
// Scrambles or unscrambles the text in place with the suite's key (a setting;
// without one the text stays as it is and the result is 0).
TAMRIX32_API int Crypto(char* text, int ignored) __asm__(LL_NAME_Crypto);

// The I/O driver, loaded by the name of the settings, and its operations;
// -1 (Comm_GetErrorNo 19) while none is bound.
TAMRIX32_API int Comm_LoadDriver(const char* name) __asm__(LL_NAME_Comm_LoadDriver);
TAMRIX32_API int Comm_UnLoadDriver() __asm__(LL_NAME_Comm_UnLoadDriver);
TAMRIX32_API int Comm_Open(const char* text) __asm__(LL_NAME_Comm_Open);
TAMRIX32_API int Comm_Close() __asm__(LL_NAME_Comm_Close);
TAMRIX32_API int Comm_Read(char* buffer, int count) __asm__(LL_NAME_Comm_Read);
TAMRIX32_API int Comm_Write(const char* bytes, int count) __asm__(LL_NAME_Comm_Write);
TAMRIX32_API int Comm_Ioctl(int code, const char* text) __asm__(LL_NAME_Comm_Ioctl);
TAMRIX32_API int Comm_GetErrorNo() __asm__(LL_NAME_Comm_GetErrorNo);
// Handles the host's pending events; nonzero while the connection dialog is open.
TAMRIX32_API int Comm_Idle() __asm__(LL_NAME_Comm_Idle);
// Waits for the first of the (upper-case) patterns on the line: its index; -1
// cancelled, -2 after tenths of a second, -3 on a line error (reported).
TAMRIX32_API int Comm_WaitFor(int tenths, int count, const char* const* patterns) __asm__(LL_NAME_Comm_WaitFor);

// The connection dialog: one line of text over the Connect owner, unless the
// host shows the texts itself (it answers HM_DIALOG_TEXT with nonzero).
TAMRIX32_API void StartConnectionDialog();
TAMRIX32_API int ShowConnectionDialog(int showCommand);  // 0 hides, else shows; 1 when it was shown before
TAMRIX32_API int EndConnectionDialog();
TAMRIX32_API int CDlgShow(const char* text);
}
