// Starting the suite's other programs from the database manager.
#pragma once

// Starts a program of the suite unless it runs, and brings it to the front.
// A program that cannot be started shows nothing; the log names it.
bool Launch(const char* name, const char* args);
