// Starting the suite's other programs from the database manager.
#pragma once

// Starts a program of the suite through the application manager unless it
// runs, and brings it to the front. A program that cannot be started shows
// nothing; the log names it. True when it runs.
bool Launch(const char* name, const char* args);
