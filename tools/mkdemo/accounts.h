// The demo's portfolio accounts, written after the database is complete:
// "acclist.acl" and one ".pft" per account in the profit folder, made with
// the portfolio core's initialisers and brought up to the last demo day.
// Between them they hold longs, shorts, a transfer, a stock dividend,
// partial and full closes, every cash kind, an index position and every
// stop kind; the rule stop's rule file "STOPS.RWK" lies beside them. The
// account "DEMO" has its portfolio group: the ticker "$DEMO" (not yet
// computed) and its list from the account's open positions.
#pragma once

#include "tools/mkdemo/days.h"
#include "tools/mkdemo/universe.h"

#include <cstdint>
#include <string>

inline constexpr const char* kDemoGroupAccount = "DEMO";

// False with a one-line reason when something could not be written.
bool WriteDemoAccounts(uint64_t seed, const Universe& universe, const DemoDays& days, std::string& error);
