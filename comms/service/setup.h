// The set-up dialog both service drivers show (dialog 100, with the password
// confirmation dialog 101): the user ID and the scrambled password of the
// driver's section of the communications settings.
#pragma once

#include "comms/exports.h"

// Runs the dialog modally on the dialog host; 1 when closed with OK. The
// scrambler may be null: the password is then stored as typed.
int RunServiceSetup(HWND owner, CryptoFunction scramble, const char* section, const char* caption);
