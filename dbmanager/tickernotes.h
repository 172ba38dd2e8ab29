// A ticker's note file ("<symbol>.txt") and chart annotation file
// ("<symbol>.atr") in the note directories. They are moved, deleted or
// handed to the editor whole, by name; their contents are never read.
#pragma once

class WinApp;

// Deletes the symbol's ".atr" and ".txt" files, each in the first note
// directory that holds it.
void DeleteTickerNotes(const char* symbol);

// Moves the old symbol's ".atr" and ".txt" files, each in the first note
// directory that holds it, to the new symbol's name there, replacing a
// file of that name.
void MoveTickerNotes(const char* oldSymbol, const char* newSymbol);

// Opens the symbol's note file in the editor: the file of the last note
// directory that holds it, else a new empty one in the first directory.
// The editor this caller started before (notepad, when not null) is ended
// first; notepad receives the new editor's record.
void EditTickerNote(const char* symbol, WinApp*& notepad);
