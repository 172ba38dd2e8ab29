// The end of a rating, shared by the stock and the market rules: the slots
// combined, the list set to its "no rule" entry when none fired.
#pragma once

namespace ll {

int FinishRating(const int* slots, int count, int fired, unsigned char* list, unsigned char noRule, float* up,
                 float* down, char** rules);

}  // namespace ll
