// Opening the master list of the first equity directory for reading, with
// the text a task reports when that fails. Internal to the task library.
#pragma once

#include "tasks/api.h"

#include "market/masterlist.h"

#include <memory>

// The table read-only; null with *failure set to "Master Ticker List not
// found." when its records file is missing, else to "Unable to open Master
// Ticker List.".
HABLEN32_API std::unique_ptr<MasterList> OpenFirstMasterList(const char** failure);
