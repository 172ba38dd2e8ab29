// A ticker's note file ("<symbol>.txt") and chart annotation file
// ("<symbol>.atr") in the note directories. They are moved or deleted
// whole, by name; their contents are never read.
#pragma once

// Deletes the symbol's ".atr" and ".txt" files, each in the first note
// directory that holds it.
void DeleteTickerNotes(const char* symbol);

// Moves the old symbol's ".atr" and ".txt" files, each in the first note
// directory that holds it, to the new symbol's name there, replacing a
// file of that name.
void MoveTickerNotes(const char* oldSymbol, const char* newSymbol);
