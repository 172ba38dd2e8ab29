// The scrambler of the stored passwords: byte i is XORed with the position in
// the alphabet (1 to 26) of key letter i mod 9, up to the NUL the text had on
// entry, so scrambling twice gives the text back. The key is the suite's
// setting (GetScrambleKey); without one nothing is scrambled. This hides a
// password from a glance, no more.
#include "comms/tamrix32/tamrix32.h"

#include "platform/profile/suitesettings.h"

#include <cstring>

int Crypto(char* text, int) {
    if (!text) return 0;
    const std::string key = GetScrambleKey();
    if (key.empty()) return 0;
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(text[i] ^ (key[i % key.size()] - 64));
    return 1;
}
