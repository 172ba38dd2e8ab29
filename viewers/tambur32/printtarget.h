// Where a print job goes: when $TOV_PRINT_TO names a folder, every job is a
// PDF file of its own there and no print dialog shows (tests, machines
// without a printer); otherwise the printer the user set up.
#pragma once

class QPrinter;

// Points the printer at a new PDF file in the $TOV_PRINT_TO folder ("print-
// <pid>-<n>.pdf", n counting this program's jobs); false, leaving the
// printer as it was, when the variable is unset or names no folder.
bool PrintToFolder(QPrinter& printer);
